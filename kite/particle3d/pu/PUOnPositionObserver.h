#pragma once

#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

// Fires for a particle whose position passes the test of any axis set, against the threshold scaled
// by the observer's scale.
class PUOnPositionObserver : public PUObserver
{
public:
    static PUOnPositionObserver* create() { return createAutoreleased<PUOnPositionObserver>(); }

    bool observe(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUObserver* observer) override;

    const Vec3& getPositionThreshold() const { return _positionThreshold; }
    // Sets one axis (0 x, 1 y, 2 z) of the threshold, its operator, and switches its test on.
    void setAxisThreshold(int axis, ComparisonOperator op, float threshold);
    bool isComparing(int axis) const { return _compare[axis]; }
    ComparisonOperator getCompare(int axis) const { return _compareOperator[axis]; }

private:
    Vec3 _positionThreshold;
    bool _compare[3] = {false, false, false};
    ComparisonOperator _compareOperator[3] = {CO_LESS_THAN, CO_LESS_THAN, CO_LESS_THAN};
};

} // namespace kite
