#include "kite/physics/PhysicsJointRotaryLimit.h"

#include "kite/physics/PhysicsBody.h"

namespace kite {

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                            float min, float max)
{
    auto* joint = constructWith<PhysicsJointRotaryLimit>(bodyA, bodyB);
    if (joint)
    {
        joint->_min = min;
        joint->_max = max;
    }
    return joint;
}

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* bodyA, PhysicsBody* bodyB)
{
    return construct(bodyA, bodyB, 0.0f, 0.0f);
}

bool PhysicsJointRotaryLimit::createConstraints()
{
    return adopt(ChipmunkAdapter::newRotaryLimit(libraryBodyA(), libraryBodyB(), _min, _max));
}

} // namespace kite
