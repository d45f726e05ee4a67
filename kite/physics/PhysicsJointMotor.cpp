#include "kite/physics/PhysicsJointMotor.h"

#include "kite/physics/PhysicsBody.h"

namespace kite {

PhysicsJointMotor* PhysicsJointMotor::construct(PhysicsBody* bodyA, PhysicsBody* bodyB, float rate)
{
    auto* joint = constructWith<PhysicsJointMotor>(bodyA, bodyB);
    if (joint)
        joint->_rate = rate;
    return joint;
}

bool PhysicsJointMotor::createConstraints()
{
    return adopt(ChipmunkAdapter::newSimpleMotor(libraryBodyA(), libraryBodyB(), _rate));
}

} // namespace kite
