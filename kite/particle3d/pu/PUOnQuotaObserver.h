#pragma once

#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

// Fires for every observed particle in the update after the alive count reached the quota of the
// observed particle type (all quotas together when no type is set).
class PUOnQuotaObserver : public PUObserver
{
public:
    static PUOnQuotaObserver* create() { return createAutoreleased<PUOnQuotaObserver>(); }

    void postUpdateObserver(float deltaTime) override;
    bool observe(PUParticle3D* particle, float deltaTime) override { return _result; }

private:
    bool _result = false;
};

} // namespace kite
