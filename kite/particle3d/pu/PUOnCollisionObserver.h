#pragma once

#include "kite/particle3d/pu/PUObserver.h"
#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

// Fires for a particle a collider hit in this update.
class PUOnCollisionObserver : public PUObserver
{
public:
    static PUOnCollisionObserver* create() { return createAutoreleased<PUOnCollisionObserver>(); }

    bool observe(PUParticle3D* particle, float deltaTime) override
    {
        return particle && particle->hasEventFlags(PUParticle3D::COLLIDED);
    }
};

} // namespace kite
