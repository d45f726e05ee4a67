#pragma once

#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

// Fires when a particle's age, or the system's time since start, compares to the threshold. With
// the system's time it also checks while no particle lives.
class PUOnTimeObserver : public PUObserver
{
public:
    static PUOnTimeObserver* create() { return createAutoreleased<PUOnTimeObserver>(); }

    void preUpdateObserver(float deltaTime) override;
    bool observe(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUObserver* observer) override;

    float getThreshold() const { return _threshold; }
    void setThreshold(float threshold) { _threshold = threshold; }
    ComparisonOperator getCompare() const { return _compare; }
    void setCompare(ComparisonOperator op) { _compare = op; }
    bool isSinceStartSystem() const { return _sinceStartSystem; }
    void setSinceStartSystem(bool sinceStartSystem) { _sinceStartSystem = sinceStartSystem; }

private:
    float _threshold = 0.0f;
    ComparisonOperator _compare = CO_GREATER_THAN;
    bool _sinceStartSystem = false;
};

} // namespace kite
