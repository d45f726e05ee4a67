#include "kite/physics/PhysicsJointRatchet.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

#include <cmath>

namespace kite {

namespace {
constexpr const char* kWho = "PhysicsJointRatchet";
}

PhysicsJointRatchet* PhysicsJointRatchet::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                    float phase, float ratchet)
{
    if (!PhysicsValueCheck::finite(phase, kWho, "phase")
        || !PhysicsValueCheck::finiteNonZero(ratchet, kWho, "ratchet"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointRatchet>(bodyA, bodyB, kWho);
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
