#pragma once

#include "kite/physics/PhysicsJoint.h"

namespace kite {

// Drives body B's spin relative to body A's at a constant rate, in radians a second. The library
// holds B's angular velocity less A's at minus the rate: a positive rate turns B clockwise on the
// screen, the way setAngularVelocity turns a body for a negative value.
class PhysicsJointMotor : public PhysicsJoint
{
public:
    // Null, with a log line, for a rate that is not finite.
    static PhysicsJointMotor* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, float rate);

    float getRate() const { return readValue(Value::RATE, _rate); }
    void setRate(float rate)
    {
        writeValue(Value::RATE, _rate, rate, PhysicsValueCheck::finite, "rate");
    }
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointMotor() = default;

    using Value = ChipmunkAdapter::ConstraintValue;

    float _rate = 0.0f;
};

} // namespace kite
