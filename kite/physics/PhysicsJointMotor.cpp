/*
 * Keeps a checked rate in the joint until the take-in, when it becomes one simple motor
 * constraint.
 */
#include "kite/physics/PhysicsJointMotor.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

namespace kite {

namespace {
// The joint keeps this pointer for its setters' log lines, so the text must outlive it, as a
// literal does.
constexpr const char* kJointMotorWho = "PhysicsJointMotor";
}

PhysicsJointMotor* PhysicsJointMotor::construct(PhysicsBody* bodyA, PhysicsBody* bodyB, float rate)
{
    if (!PhysicsValueCheck::finite(rate, kJointMotorWho, "rate"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointMotor>(bodyA, bodyB, kJointMotorWho);
    if (joint)
        joint->_rate = rate;
    return joint;
}

bool PhysicsJointMotor::createConstraints()
{
    return adopt(ChipmunkAdapter::newSimpleMotor(libraryBodyA(), libraryBodyB(), _rate));
}

} // namespace kite
