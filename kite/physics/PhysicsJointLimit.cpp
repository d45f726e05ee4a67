/*
 * Makes a slide constraint that holds two anchors between a least and a greatest distance. The
 * maximum is either given or measured; a measured one is taken at construct and again in
 * createConstraints, unless setMax has replaced it in between.
 */
#include "kite/physics/PhysicsJointLimit.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

namespace kite {

namespace {
constexpr const char* kJointLimitWho = "PhysicsJointLimit";
}

PhysicsJointLimit* PhysicsJointLimit::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                const Vec2& anchor1, const Vec2& anchor2, float min,
                                                float max)
{
    if (!PhysicsValueCheck::anchor(anchor1, kJointLimitWho, "anchor 1")
        || !PhysicsValueCheck::anchor(anchor2, kJointLimitWho, "anchor 2")
        || !PhysicsValueCheck::finiteNonNegative(min, kJointLimitWho, "min")
        || !PhysicsValueCheck::finiteNonNegative(max, kJointLimitWho, "max"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointLimit>(bodyA, bodyB, kJointLimitWho);
    if (joint)
    {
        joint->_anchor1 = anchor1;
        joint->_anchor2 = anchor2;
        joint->_min = min;
        joint->_max = max;
    }
    return joint;
}

PhysicsJointLimit* PhysicsJointLimit::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                const Vec2& anchor1, const Vec2& anchor2)
{
    // The zeros pass the range checks and stand in until the maximum is measured below, once there
    // is a joint to ask.
    auto* joint = construct(bodyA, bodyB, anchor1, anchor2, 0.0f, 0.0f);
    if (joint)
    {
        // A first measure, so that getMax has an answer before the take-in.
        joint->_max = joint->anchorDistance(anchor1, anchor2);
        joint->_measureMax = true;
    }
    return joint;
}

// A refused value leaves the measuring on.
void PhysicsJointLimit::setMax(float max)
{
    // A maximum the game sets is no longer measured at the take-in.
    if (writeValue(Value::MAX, _max, max, PhysicsValueCheck::finiteNonNegative, "max"))
        _measureMax = false;
}

bool PhysicsJointLimit::createConstraints()
{
    // Uses the stored anchors, so one moved by its setter since construct counts too. Bodies built
    // with their anchors together and then placed 120 apart get a maximum of 120, not 0.
    if (_measureMax)
        _max = anchorDistance(_anchor1, _anchor2);
    return adopt(
        ChipmunkAdapter::newSlide(libraryBodyA(), libraryBodyB(), _anchor1, _anchor2, _min, _max));
}

} // namespace kite
