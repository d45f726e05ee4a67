/*
 * Makes a ratchet constraint from a checked phase and step, then sets its starting angle if one
 * was given before the take-in.
 */
#include "kite/physics/PhysicsJointRatchet.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

#include <cmath>

namespace kite {

namespace {
constexpr const char* kJointRatchetWho = "PhysicsJointRatchet";
}

PhysicsJointRatchet* PhysicsJointRatchet::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                    float phase, float ratchet)
{
    if (!PhysicsValueCheck::finite(phase, kJointRatchetWho, "phase")
        || !PhysicsValueCheck::finiteNonZero(ratchet, kJointRatchetWho, "ratchet"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointRatchet>(bodyA, bodyB, kJointRatchetWho);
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
    // The library fills in the angle when it makes the ratchet, so a set one must be written after
    // that. It is just a start: the ratchet moves its angle on as the bodies turn.
    if (!std::isnan(_angle))
        ChipmunkAdapter::setConstraintValue(getConstraints().back(), Value::ANGLE, _angle);
    return true;
}

} // namespace kite
