#pragma once

#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

// Fires for a particle whose speed compares to the threshold scaled by the system's velocity scale.
class PUOnVelocityObserver : public PUObserver
{
public:
    static PUOnVelocityObserver* create() { return createAutoreleased<PUOnVelocityObserver>(); }

    bool observe(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUObserver* observer) override;

    float getThreshold() const { return _threshold; }
    void setThreshold(float threshold) { _threshold = threshold; }
    ComparisonOperator getCompare() const { return _compare; }
    void setCompare(ComparisonOperator op) { _compare = op; }

private:
    float _threshold = 0.0f;
    ComparisonOperator _compare = CO_LESS_THAN;
};

} // namespace kite
