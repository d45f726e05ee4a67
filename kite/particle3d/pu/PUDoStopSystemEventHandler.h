#pragma once

#include "kite/particle3d/pu/PUEventHandler.h"

namespace kite {

// Stops the whole effect the handled technique belongs to; a system without a parent is left alone.
class PUDoStopSystemEventHandler : public PUEventHandler
{
public:
    static PUDoStopSystemEventHandler* create()
    {
        return createAutoreleased<PUDoStopSystemEventHandler>();
    }

    void handle(PUParticleSystem3D* system, PUParticle3D* particle, float deltaTime) override;
};

} // namespace kite
