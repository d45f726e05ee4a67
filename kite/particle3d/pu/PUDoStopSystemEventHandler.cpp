/*
 * Reaches the effect through the system's parent and stops it there; the particle and the time
 * play no part.
 */
#include "kite/particle3d/pu/PUDoStopSystemEventHandler.h"

#include "kite/particle3d/pu/PUParticleSystem3D.h"

namespace kite {

void PUDoStopSystemEventHandler::handle(PUParticleSystem3D* system, PUParticle3D* particle,
                                        float deltaTime)
{
    if (system && system->getParentParticleSystem())
        system->getParentParticleSystem()->stopParticleSystem();
}

} // namespace kite
