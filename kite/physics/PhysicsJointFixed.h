#pragma once

#include "kite/physics/PhysicsJoint.h"

namespace kite {

// Holds two bodies together at a point as if welded: a pivot there and a gear that keeps their
// turn. The bodies move to the point when the joint is taken in, and no longer collide.
class PhysicsJointFixed : public PhysicsJoint
{
public:
    // Null, with a log line, for an anchor out of reach (PhysicsValueCheck::anchor).
    static PhysicsJointFixed* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, const Vec2& anchor);
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointFixed() = default;

    Vec2 _anchor;
};

} // namespace kite
