#pragma once

#include "kite/particle3d/pu/PUObserver.h"
#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

// Fires for a particle in the update it expires in.
class PUOnExpireObserver : public PUObserver
{
public:
    static PUOnExpireObserver* create() { return createAutoreleased<PUOnExpireObserver>(); }

    bool observe(PUParticle3D* particle, float deltaTime) override
    {
        return particle && particle->hasEventFlags(PUParticle3D::EXPIRED);
    }
};

} // namespace kite
