#pragma once

#include "kite/physics/PhysicsJoint.h"

namespace kite {

// Lets an anchor on body B slide along a groove fixed on body A.
class PhysicsJointGroove : public PhysicsJoint
{
public:
    // The groove's ends local to body A, the anchor local to body B. Null, with a log line, for a
    // point out of reach (PhysicsValueCheck::anchor) or a groove of no length, along which the
    // library cannot tell a direction.
    static PhysicsJointGroove* construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                         const Vec2& grooveA, const Vec2& grooveB,
                                         const Vec2& anchor2);

    // An end that would leave the groove no length is refused as well.
    Vec2 getGrooveA() const { return readPoint(Point::GROOVE_A, _grooveA); }
    void setGrooveA(const Vec2& groove);
    Vec2 getGrooveB() const { return readPoint(Point::GROOVE_B, _grooveB); }
    void setGrooveB(const Vec2& groove);
    Vec2 getAnchr2() const { return readPoint(Point::ANCHOR_B, _anchor2); }
    void setAnchr2(const Vec2& anchor)
    {
        writePoint(Point::ANCHOR_B, _anchor2, anchor, "anchor 2");
    }
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointGroove() = default;

    static bool usableGroove(const Vec2& grooveA, const Vec2& grooveB);

    using Point = ChipmunkAdapter::ConstraintPoint;

    Vec2 _grooveA;
    Vec2 _grooveB;
    Vec2 _anchor2;
};

} // namespace kite
