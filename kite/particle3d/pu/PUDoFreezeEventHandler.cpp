/*
 * Only raises a flag on the particle, which nothing here lowers again; a null particle is skipped.
 */
#include "kite/particle3d/pu/PUDoFreezeEventHandler.h"

#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

void PUDoFreezeEventHandler::handle(PUParticleSystem3D* system, PUParticle3D* particle,
                                    float deltaTime)
{
    if (particle)
        particle->frozen = true;
}

} // namespace kite
