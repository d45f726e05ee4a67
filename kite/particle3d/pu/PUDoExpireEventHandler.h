#pragma once

#include "kite/particle3d/pu/PUEventHandler.h"

namespace kite {

// Expires the particle: the system counts it as expired in its next update.
class PUDoExpireEventHandler : public PUEventHandler
{
public:
    static PUDoExpireEventHandler* create() { return createAutoreleased<PUDoExpireEventHandler>(); }

    void handle(PUParticleSystem3D* system, PUParticle3D* particle, float deltaTime) override;
};

} // namespace kite
