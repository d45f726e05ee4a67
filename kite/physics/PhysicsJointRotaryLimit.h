#pragma once

#include "kite/physics/PhysicsJoint.h"

namespace kite {

// Keeps the angle between two bodies (the library's: radians, B's less A's) between a minimum and a
// maximum.
class PhysicsJointRotaryLimit : public PhysicsJoint
{
public:
    // Null, with a log line, for a min or max that is not finite.
    static PhysicsJointRotaryLimit* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, float min,
                                              float max);
    // Keeps the angle where it is: min and max 0.
    static PhysicsJointRotaryLimit* construct(PhysicsBody* bodyA, PhysicsBody* bodyB);

    float getMin() const { return readValue(Value::MIN, _min); }
    void setMin(float min) { writeValue(Value::MIN, _min, min, PhysicsValueCheck::finite, "min"); }
    float getMax() const { return readValue(Value::MAX, _max); }
    void setMax(float max) { writeValue(Value::MAX, _max, max, PhysicsValueCheck::finite, "max"); }
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointRotaryLimit() = default;

    using Value = ChipmunkAdapter::ConstraintValue;

    float _min = 0.0f;
    float _max = 0.0f;
};

} // namespace kite
