#pragma once

#include "kite/particle3d/pu/PUObserver.h"
#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

// Fires for a particle in the update it was emitted in.
class PUOnEmissionObserver : public PUObserver
{
public:
    static PUOnEmissionObserver* create() { return createAutoreleased<PUOnEmissionObserver>(); }

    bool observe(PUParticle3D* particle, float deltaTime) override
    {
        return particle && particle->hasEventFlags(PUParticle3D::EMITTED);
    }
};

} // namespace kite
