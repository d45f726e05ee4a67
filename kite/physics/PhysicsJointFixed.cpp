#include "kite/physics/PhysicsJointFixed.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

namespace kite {

PhysicsJointFixed* PhysicsJointFixed::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                const Vec2& anchor)
{
    constexpr const char* kJointFixedWho = "PhysicsJointFixed";
    if (!PhysicsValueCheck::anchor(anchor, kJointFixedWho, "anchor"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointFixed>(bodyA, bodyB, kJointFixedWho);
    if (joint)
        joint->_anchor = anchor;
    return joint;
}

bool PhysicsJointFixed::createConstraints()
{
    // The bodies go to the anchor with their nodes before the pivot is made: the pivot measures its
    // anchors from where the bodies stand, and would otherwise hold them apart by their old gap.
    getBodyA()->moveWithNodeTo(_anchor);
    getBodyB()->moveWithNodeTo(_anchor);
    if (!adopt(ChipmunkAdapter::newPivot(libraryBodyA(), libraryBodyB(), _anchor)))
        return false;
    if (!adopt(ChipmunkAdapter::newGear(libraryBodyA(), libraryBodyB(), 0.0f, 1.0f)))
        return false;
    setCollisionEnable(false);
    return true;
}

} // namespace kite
