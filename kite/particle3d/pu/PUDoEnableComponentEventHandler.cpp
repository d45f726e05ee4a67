/*
 * Sets the enabled state of one named component when an event fires. The component type selects
 * the search: techniques are sought by node name among the children of the system's parent, the
 * other types through findComponent. A name that is not found changes nothing.
 */
#include "kite/particle3d/pu/PUDoEnableComponentEventHandler.h"

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUComponentSearch.h"
#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

void PUDoEnableComponentEventHandler::handle(PUParticleSystem3D* system, PUParticle3D* particle,
                                             float deltaTime)
{
    switch (_componentType)
    {
    case CT_TECHNIQUE:
    {
        // A technique is itself a particle system under the parent, so without a system or a
        // parent there is nowhere to search.
        PUParticleSystem3D* parent = system ? system->getParentParticleSystem() : nullptr;
        if (!parent)
            return;
        for (Node* child : parent->getChildren())
        {
            auto* technique = dynamic_cast<PUParticleSystem3D*>(child);
            // The cast skips children that are not particle systems, and the first match ends the
            // search, so later techniques of the same name keep their state.
            if (technique && technique->getName() == _componentName)
            {
                technique->setEnabled(_componentEnabled);
                return;
            }
        }
        return;
    }
    case CT_EMITTER:
        // The handler's own system takes precedence, so a sibling's emitter is reached only if
        // this system has none of that name.
        if (PUEmitter* emitter =
                findComponent<PUEmitter>(system, &PUParticleSystem3D::getEmitter, _componentName))
            emitter->setEnabled(_componentEnabled);
        return;
    case CT_AFFECTOR:
        if (PUAffector* affector =
                findComponent<PUAffector>(system, &PUParticleSystem3D::getAffector, _componentName))
            affector->setEnabled(_componentEnabled);
        return;
    case CT_OBSERVER:
        if (PUObserver* observer =
                findComponent<PUObserver>(system, &PUParticleSystem3D::getObserver, _componentName))
            observer->setEnabled(_componentEnabled);
        return;
    }
}

void PUDoEnableComponentEventHandler::copyAttributesTo(PUEventHandler* eventHandler)
{
    PUEventHandler::copyAttributesTo(eventHandler);
    // The cast is unchecked: the target must be a handler of this same class.
    auto* target = static_cast<PUDoEnableComponentEventHandler*>(eventHandler);
    target->_componentType = _componentType;
    target->_componentName = _componentName;
    target->_componentEnabled = _componentEnabled;
}

} // namespace kite
