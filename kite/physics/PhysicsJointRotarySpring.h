#pragma once

#include "kite/physics/PhysicsJoint.h"

#include <limits>

namespace kite {

// A damped spring on the angle between two bodies, at rest at the angle they have when the joint is
// taken in. Angles are the library's: radians, counter-clockwise, B's less A's.
class PhysicsJointRotarySpring : public PhysicsJoint
{
public:
    // Stiffness and damping finite and not negative; null, with a log line, otherwise.
    static PhysicsJointRotarySpring* construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                               float stiffness, float damping);

    // Before the take-in: the angle set, else the bodies' angle difference as they stand now.
    float getRestAngle() const;
    void setRestAngle(float angle)
    {
        writeValue(Value::REST_ANGLE, _restAngle, angle, PhysicsValueCheck::finite, "rest angle");
    }
    float getStiffness() const { return readValue(Value::STIFFNESS, _stiffness); }
    void setStiffness(float stiffness)
    {
        writeValue(Value::STIFFNESS, _stiffness, stiffness, PhysicsValueCheck::finiteNonNegative,
                   "stiffness");
    }
    float getDamping() const { return readValue(Value::DAMPING, _damping); }
    void setDamping(float damping)
    {
        writeValue(Value::DAMPING, _damping, damping, PhysicsValueCheck::finiteNonNegative,
                   "damping");
    }
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointRotarySpring() = default;

    using Value = ChipmunkAdapter::ConstraintValue;

    double currentAngle() const;

    float _stiffness = 0.0f;
    float _damping = 0.0f;
    // NaN until set: the take-in then measures it.
    float _restAngle = std::numeric_limits<float>::quiet_NaN();
};

} // namespace kite
