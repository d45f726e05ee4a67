#include "kite/physics/PhysicsJointSpring.h"

#include "kite/physics/PhysicsBody.h"

#include <cmath>

namespace kite {

PhysicsJointSpring* PhysicsJointSpring::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                  const Vec2& anchor1, const Vec2& anchor2,
                                                  float stiffness, float damping)
{
    auto* joint = constructWith<PhysicsJointSpring>(bodyA, bodyB);
    if (joint)
    {
        joint->_anchor1 = anchor1;
        joint->_anchor2 = anchor2;
        joint->_stiffness = stiffness;
        joint->_damping = damping;
    }
    return joint;
}

float PhysicsJointSpring::getRestLength() const
{
    const float stored = std::isnan(_restLength) ? anchorDistance(_anchor1, _anchor2) : _restLength;
    return readValue(Value::REST_LENGTH, stored);
}

bool PhysicsJointSpring::createConstraints()
{
    const float restLength =
        std::isnan(_restLength) ? anchorDistance(_anchor1, _anchor2) : _restLength;
    return adopt(ChipmunkAdapter::newDampedSpring(libraryBodyA(), libraryBodyB(), _anchor1,
                                                  _anchor2, restLength, _stiffness, _damping));
}

} // namespace kite
