#include "kite/physics/PhysicsJointRatchet.h"

#include "kite/physics/PhysicsBody.h"

#include <cmath>

namespace kite {

PhysicsJointRatchet* PhysicsJointRatchet::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                    float phase, float ratchet)
{
    auto* joint = constructWith<PhysicsJointRatchet>(bodyA, bodyB);
    if (joint)
    {
        joint->_phase = phase;
        joint->_ratchet = ratchet;
    }
    return joint;
}

bool PhysicsJointRatchet::createConstraints()
{
    if (!adopt(ChipmunkAdapter::newRatchet(libraryBodyA(), libraryBodyB(), _phase, _ratchet)))
        return false;
    if (!std::isnan(_angle))
        ChipmunkAdapter::setConstraintValue(getConstraints().back(), Value::ANGLE, _angle);
    return true;
}

} // namespace kite
