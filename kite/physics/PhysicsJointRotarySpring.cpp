/*
 * Makes a damped rotary spring from a checked stiffness and damping. Its rest angle is the one
 * set, or else the angle between the bodies, which the getter and createConstraints both take from
 * currentAngle.
 */
#include "kite/physics/PhysicsJointRotarySpring.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

#include <cmath>

namespace kite {

namespace {
constexpr const char* kJointRotarySpringWho = "PhysicsJointRotarySpring";
}

PhysicsJointRotarySpring* PhysicsJointRotarySpring::construct(PhysicsBody* bodyA,
                                                              PhysicsBody* bodyB, float stiffness,
                                                              float damping)
{
    if (!PhysicsValueCheck::finiteNonNegative(stiffness, kJointRotarySpringWho, "stiffness")
        || !PhysicsValueCheck::finiteNonNegative(damping, kJointRotarySpringWho, "damping"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointRotarySpring>(bodyA, bodyB, kJointRotarySpringWho);
    if (joint)
    {
        joint->_stiffness = stiffness;
        joint->_damping = damping;
    }
    return joint;
}

// The order of the subtraction gives the sign: A at 0.5 and B at 2.0 radians give 1.5, and swapped
// they give -1.5.
double PhysicsJointRotarySpring::currentAngle() const
{
    return ChipmunkAdapter::angle(libraryBodyB()) - ChipmunkAdapter::angle(libraryBodyA());
}

float PhysicsJointRotarySpring::getRestAngle() const
{
    // While unset, the rest angle follows the bodies from call to call; the take-in fixes it in
    // the constraint, which is read from then on.
    return readValue(Value::REST_ANGLE,
                     std::isnan(_restAngle) ? float(currentAngle()) : _restAngle);
}

bool PhysicsJointRotarySpring::createConstraints()
{
    // Measured in the library's own terms, so that a new spring pulls neither way.
    const double restAngle = std::isnan(_restAngle) ? currentAngle() : _restAngle;
    // A measured angle goes to the spring alone and the field stays NaN, so a further call would
    // measure again.
    return adopt(ChipmunkAdapter::newDampedRotarySpring(libraryBodyA(), libraryBodyB(), restAngle,
                                                        _stiffness, _damping));
}

} // namespace kite
