#include "kite/physics/PhysicsJointPin.h"

#include "kite/physics/PhysicsBody.h"

namespace kite {

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                            const Vec2& pivot)
{
    auto* joint = constructWith<PhysicsJointPin>(bodyA, bodyB);
    if (joint)
        joint->_anchor1 = pivot;
    return joint;
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                            const Vec2& anchor1, const Vec2& anchor2)
{
    auto* joint = constructWith<PhysicsJointPin>(bodyA, bodyB);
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
    return adopt(_useSpecificAnchor
                     ? ChipmunkAdapter::newPivot(libraryBodyA(), libraryBodyB(), _anchor1, _anchor2)
                     : ChipmunkAdapter::newPivot(libraryBodyA(), libraryBodyB(), _anchor1));
}

} // namespace kite
