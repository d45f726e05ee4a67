/*
 * Checks a phase and a ratio, keeps them in a new joint, and makes them one gear constraint at the
 * take-in.
 */
#include "kite/physics/PhysicsJointGear.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"

namespace kite {

namespace {
constexpr const char* kJointGearWho = "PhysicsJointGear";
}

PhysicsJointGear* PhysicsJointGear::construct(PhysicsBody* bodyA, PhysicsBody* bodyB, float phase,
                                              float ratio)
{
    // Checked before constructWith, which lists the joint with both bodies: a refusal here leaves
    // nothing to undo.
    if (!PhysicsValueCheck::finite(phase, kJointGearWho, "phase")
        || !PhysicsValueCheck::finiteNonZero(ratio, kJointGearWho, "ratio"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointGear>(bodyA, bodyB, kJointGearWho);
    if (joint)
    {
        joint->_phase = phase;
        // The field starts at 0, a ratio the checks refuse.
        joint->_ratio = ratio;
    }
    return joint;
}

bool PhysicsJointGear::createConstraints()
{
    return adopt(ChipmunkAdapter::newGear(libraryBodyA(), libraryBodyB(), _phase, _ratio));
}

} // namespace kite
