/*
 * Makes one pivot constraint from either a single world point or a pair of body anchors. Which
 * construct was called is remembered in a flag, and createConstraints picks the matching library
 * call by it.
 */
#include "kite/physics/PhysicsJointPin.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

namespace kite {

namespace {
constexpr const char* kJointPinWho = "PhysicsJointPin";
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                            const Vec2& pivot)
{
    if (!PhysicsValueCheck::anchor(pivot, kJointPinWho, "pivot"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointPin>(bodyA, bodyB, kJointPinWho);
    // Here the field holds a world point, not one local to body A; the flag stays false to tell
    // them apart.
    if (joint)
        joint->_anchor1 = pivot;
    return joint;
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                            const Vec2& anchor1, const Vec2& anchor2)
{
    if (!PhysicsValueCheck::anchor(anchor1, kJointPinWho, "anchor 1")
        || !PhysicsValueCheck::anchor(anchor2, kJointPinWho, "anchor 2"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointPin>(bodyA, bodyB, kJointPinWho);
    if (joint)
    {
        joint->_useSpecificAnchor = true;
        joint->_anchor1 = anchor1;
        joint->_anchor2 = anchor2;
    }
    return joint;
}

bool PhysicsJointPin::createConstraints()
{
    // From a world point the library works out both anchors as the bodies stand: a pivot at (100,
    // 0) lies at (40, 0) on an unturned body at (60, 0). Given anchors are used as they are.
    return adopt(_useSpecificAnchor
                     ? ChipmunkAdapter::newPivot(libraryBodyA(), libraryBodyB(), _anchor1, _anchor2)
                     : ChipmunkAdapter::newPivot(libraryBodyA(), libraryBodyB(), _anchor1));
}

} // namespace kite
