#pragma once

#include "kite/physics/PhysicsJoint.h"

#include <limits>

namespace kite {

// A damped spring between an anchor on each body, at rest at their distance when the joint is taken in.
class PhysicsJointSpring : public PhysicsJoint
{
public:
    // Anchors within reach (PhysicsValueCheck::anchor), stiffness and damping finite and not
    // negative; null, with a log line, otherwise.
    static PhysicsJointSpring* construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                         const Vec2& anchor1, const Vec2& anchor2, float stiffness,
                                         float damping);

    Vec2 getAnchr1() const { return readPoint(Point::ANCHOR_A, _anchor1); }
    void setAnchr1(const Vec2& anchor)
    {
        writePoint(Point::ANCHOR_A, _anchor1, anchor, "anchor 1");
    }
    Vec2 getAnchr2() const { return readPoint(Point::ANCHOR_B, _anchor2); }
    void setAnchr2(const Vec2& anchor)
    {
        writePoint(Point::ANCHOR_B, _anchor2, anchor, "anchor 2");
    }
    // Before the take-in: the length set, else the anchors' distance as the bodies stand now.
    float getRestLength() const;
    void setRestLength(float length)
    {
        writeValue(Value::REST_LENGTH, _restLength, length, PhysicsValueCheck::finiteNonNegative,
                   "rest length");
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
    PhysicsJointSpring() = default;

    using Point = ChipmunkAdapter::ConstraintPoint;
    using Value = ChipmunkAdapter::ConstraintValue;

    Vec2 _anchor1;
    Vec2 _anchor2;
    float _stiffness = 0.0f;
    float _damping = 0.0f;
    // NaN until set: the take-in then measures it.
    float _restLength = std::numeric_limits<float>::quiet_NaN();
};

} // namespace kite
