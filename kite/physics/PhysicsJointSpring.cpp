#include "kite/physics/PhysicsJointSpring.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

#include <cmath>

namespace kite {

namespace {
constexpr const char* kJointSpringWho = "PhysicsJointSpring";
}

PhysicsJointSpring* PhysicsJointSpring::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                  const Vec2& anchor1, const Vec2& anchor2,
                                                  float stiffness, float damping)
{
    if (!PhysicsValueCheck::anchor(anchor1, kJointSpringWho, "anchor 1")
        || !PhysicsValueCheck::anchor(anchor2, kJointSpringWho, "anchor 2")
        || !PhysicsValueCheck::finiteNonNegative(stiffness, kJointSpringWho, "stiffness")
        || !PhysicsValueCheck::finiteNonNegative(damping, kJointSpringWho, "damping"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointSpring>(bodyA, bodyB, kJointSpringWho);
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
