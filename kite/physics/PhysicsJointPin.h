#pragma once

#include "kite/physics/PhysicsJoint.h"

namespace kite {

// Lets two bodies turn about a shared point: one pivot given in the world, or one anchor on each body.
class PhysicsJointPin : public PhysicsJoint
{
public:
    // The pivot in world coordinates, where the bodies stand when the joint is taken in. Points out
    // of reach (PhysicsValueCheck::anchor) give null, with a log line.
    static PhysicsJointPin* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, const Vec2& pivot);
    // Each anchor local to its body.
    static PhysicsJointPin* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, const Vec2& anchor1,
                                      const Vec2& anchor2);
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointPin() = default;

    bool _useSpecificAnchor = false;
    Vec2 _anchor1;
    Vec2 _anchor2;
};

} // namespace kite
