/*
 * Looks up an affector by name when an event fires and runs it at once on the event's particle,
 * searching the given system first and then its siblings. If the name matches nothing, the event
 * has no effect.
 */
#include "kite/particle3d/pu/PUDoAffectorEventHandler.h"

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUComponentSearch.h"

namespace kite {

void PUDoAffectorEventHandler::handle(PUParticleSystem3D* system, PUParticle3D* particle,
                                      float deltaTime)
{
    PUAffector* affector =
        findComponent<PUAffector>(system, &PUParticleSystem3D::getAffector, _affectorName);
    if (!affector)
        return;
    if (_prePost)
        affector->preUpdateAffector(deltaTime);
    // Without a particle, the pre and post steps still run if they are switched on.
    if (particle)
        affector->updatePUAffector(particle, deltaTime);
    if (_prePost)
        affector->postUpdateAffector(deltaTime);
}

void PUDoAffectorEventHandler::copyAttributesTo(PUEventHandler* eventHandler)
{
    PUEventHandler::copyAttributesTo(eventHandler);
    auto* target = static_cast<PUDoAffectorEventHandler*>(eventHandler);
    target->_affectorName = _affectorName;
    target->_prePost = _prePost;
}

} // namespace kite
