#include "kite/physics/PhysicsJointGear.h"

#include "kite/physics/PhysicsBody.h"

namespace kite {

PhysicsJointGear* PhysicsJointGear::construct(PhysicsBody* bodyA, PhysicsBody* bodyB, float phase,
                                              float ratio)
{
    auto* joint = constructWith<PhysicsJointGear>(bodyA, bodyB);
    if (joint)
    {
        joint->_phase = phase;
        joint->_ratio = ratio;
    }
    return joint;
}

bool PhysicsJointGear::createConstraints()
{
    return adopt(ChipmunkAdapter::newGear(libraryBodyA(), libraryBodyB(), _phase, _ratio));
}

} // namespace kite
