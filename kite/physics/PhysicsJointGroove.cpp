#include "kite/physics/PhysicsJointGroove.h"

#include "kite/physics/PhysicsBody.h"

namespace kite {

PhysicsJointGroove* PhysicsJointGroove::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                  const Vec2& grooveA, const Vec2& grooveB,
                                                  const Vec2& anchor2)
{
    auto* joint = constructWith<PhysicsJointGroove>(bodyA, bodyB);
    if (joint)
    {
        joint->_grooveA = grooveA;
        joint->_grooveB = grooveB;
        joint->_anchor2 = anchor2;
    }
    return joint;
}

bool PhysicsJointGroove::createConstraints()
{
    return adopt(
        ChipmunkAdapter::newGroove(libraryBodyA(), libraryBodyB(), _grooveA, _grooveB, _anchor2));
}

} // namespace kite
