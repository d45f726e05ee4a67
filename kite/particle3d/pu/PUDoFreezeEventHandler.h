#pragma once

#include "kite/particle3d/pu/PUEventHandler.h"

namespace kite {

// Freezes the particle: the system stops moving it while it keeps ageing.
class PUDoFreezeEventHandler : public PUEventHandler
{
public:
    static PUDoFreezeEventHandler* create() { return createAutoreleased<PUDoFreezeEventHandler>(); }

    void handle(PUParticleSystem3D* system, PUParticle3D* particle, float deltaTime) override;
};

} // namespace kite
