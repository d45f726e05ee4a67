#pragma once

#include "kite/physics/PhysicsJoint.h"

namespace kite {

// Keeps the distance between an anchor on each body between a minimum and a maximum.
class PhysicsJointLimit : public PhysicsJoint
{
public:
    // Anchors within reach (PhysicsValueCheck::anchor), min and max finite and not negative; null,
    // with a log line, otherwise.
    static PhysicsJointLimit* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, const Vec2& anchor1,
                                        const Vec2& anchor2, float min, float max);
    // From 0 to the distance between the anchors, measured again when the joint is taken in: bodies
    // placed in the same frame have not reached their places before that.
    static PhysicsJointLimit* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, const Vec2& anchor1,
                                        const Vec2& anchor2);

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
    float getMin() const { return readValue(Value::MIN, _min); }
    void setMin(float min)
    {
        writeValue(Value::MIN, _min, min, PhysicsValueCheck::finiteNonNegative, "min");
    }
    float getMax() const { return readValue(Value::MAX, _max); }
    void setMax(float max);
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointLimit() = default;

    using Point = ChipmunkAdapter::ConstraintPoint;
    using Value = ChipmunkAdapter::ConstraintValue;

    Vec2 _anchor1;
    Vec2 _anchor2;
    float _min = 0.0f;
    float _max = 0.0f;
    bool _measureMax = false;
};

} // namespace kite
