#pragma once

#include "kite/physics/PhysicsJoint.h"

#include <limits>

namespace kite {

// Keeps an anchor on each body at the distance they have when the joint is taken in.
class PhysicsJointDistance : public PhysicsJoint
{
public:
    // Null, with a log line, for an anchor out of reach (PhysicsValueCheck::anchor).
    static PhysicsJointDistance* construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                           const Vec2& anchor1, const Vec2& anchor2);

    // Before the take-in: the distance set, else the anchors' distance as the bodies stand now.
    float getDistance() const;
    void setDistance(float distance)
    {
        writeValue(Value::DISTANCE, _distance, distance, PhysicsValueCheck::finiteNonNegative,
                   "distance");
    }
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointDistance() = default;

    using Value = ChipmunkAdapter::ConstraintValue;

    Vec2 _anchor1;
    Vec2 _anchor2;
    // NaN until set: the take-in then measures it.
    float _distance = std::numeric_limits<float>::quiet_NaN();
};

} // namespace kite
