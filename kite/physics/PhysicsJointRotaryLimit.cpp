/*
 * Makes one rotary limit constraint from a checked minimum and maximum angle.
 */
#include "kite/physics/PhysicsJointRotaryLimit.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

namespace kite {

namespace {
constexpr const char* kJointRotaryLimitWho = "PhysicsJointRotaryLimit";
}

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                            float min, float max)
{
    // Negative angles pass, unlike the distances of a slide, since the angle has a sign: -0.5 to
    // 0.5 leaves half a radian either way.
    if (!PhysicsValueCheck::finite(min, kJointRotaryLimitWho, "min")
        || !PhysicsValueCheck::finite(max, kJointRotaryLimitWho, "max"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointRotaryLimit>(bodyA, bodyB, kJointRotaryLimitWho);
    if (joint)
    {
        joint->_min = min;
        joint->_max = max;
    }
    return joint;
}

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* bodyA, PhysicsBody* bodyB)
{
    // Both zeros pass the checks, so null comes back just for refused bodies or a failed
    // allocation.
    return construct(bodyA, bodyB, 0.0f, 0.0f);
}

bool PhysicsJointRotaryLimit::createConstraints()
{
    return adopt(ChipmunkAdapter::newRotaryLimit(libraryBodyA(), libraryBodyB(), _min, _max));
}

} // namespace kite
