/*
 * Builds a pin between an anchor on each body. A distance set before the take-in waits in the
 * joint, and createConstraints writes it over the one the library measures.
 */
#include "kite/physics/PhysicsJointDistance.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

#include <cmath>

namespace kite {

namespace {
constexpr const char* kJointDistanceWho = "PhysicsJointDistance";
}

PhysicsJointDistance* PhysicsJointDistance::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                      const Vec2& anchor1, const Vec2& anchor2)
{
    if (!PhysicsValueCheck::anchor(anchor1, kJointDistanceWho, "anchor 1")
        || !PhysicsValueCheck::anchor(anchor2, kJointDistanceWho, "anchor 2"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointDistance>(bodyA, bodyB, kJointDistanceWho);
    if (joint)
    {
        joint->_anchor1 = anchor1;
        joint->_anchor2 = anchor2;
    }
    return joint;
}

float PhysicsJointDistance::getDistance() const
{
    // Until the take-in an unset distance is measured afresh on each call, so the answer follows
    // the bodies.
    const float stored = std::isnan(_distance) ? anchorDistance(_anchor1, _anchor2) : _distance;
    return readValue(Value::DISTANCE, stored);
}

bool PhysicsJointDistance::createConstraints()
{
    if (!adopt(ChipmunkAdapter::newPin(libraryBodyA(), libraryBodyB(), _anchor1, _anchor2)))
        return false;
    // The library makes the pin at the distance its anchors have just then, so a set distance must
    // go in after adopt: anchors 50 apart with 30 set are drawn in to 30.
    if (!std::isnan(_distance))
        ChipmunkAdapter::setConstraintValue(getConstraints().back(), Value::DISTANCE, _distance);
    return true;
}

} // namespace kite
