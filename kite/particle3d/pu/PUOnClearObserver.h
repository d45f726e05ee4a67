#pragma once

#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

// Fires once, for no particle, when the last particle of the system is gone; only after a particle
// was processed, so a system that emits nothing never fires. Ignores the interval and
// observe-until-event.
class PUOnClearObserver : public PUObserver
{
public:
    static PUOnClearObserver* create() { return createAutoreleased<PUOnClearObserver>(); }

    void notifyStart() override;
    void updateObserver(PUParticle3D* particle, float deltaTime, bool firstParticle) override;
    void postUpdateObserver(float deltaTime) override;
    bool observe(PUParticle3D* particle, float deltaTime) override { return false; }

private:
    bool _continue = false;
};

} // namespace kite
