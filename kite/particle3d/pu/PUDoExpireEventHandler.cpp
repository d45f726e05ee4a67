/*
 * Zeroes the particle's remaining life and leaves the rest to the system; a null particle does
 * nothing.
 */
#include "kite/particle3d/pu/PUDoExpireEventHandler.h"

#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

void PUDoExpireEventHandler::handle(PUParticleSystem3D* system, PUParticle3D* particle,
                                    float deltaTime)
{
    if (particle)
        particle->timeToLive = 0.0f;
}

} // namespace kite
