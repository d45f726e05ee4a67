#pragma once

#include "kite/physics/PhysicsJoint.h"

#include <cmath>
#include <limits>

namespace kite {

// Lets body B turn against body A one way freely and the other way by at most one ratchet step, like
// a socket wrench.
class PhysicsJointRatchet : public PhysicsJoint
{
public:
    // The phase finite, the ratchet step finite and not 0; null, with a log line, otherwise.
    static PhysicsJointRatchet* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, float phase,
                                          float ratchet);

    // Before the take-in: the angle set, else 0.
    float getAngle() const { return readValue(Value::ANGLE, std::isnan(_angle) ? 0.0f : _angle); }
    void setAngle(float angle)
    {
        writeValue(Value::ANGLE, _angle, angle, PhysicsValueCheck::finite, "angle");
    }
    float getPhase() const { return readValue(Value::PHASE, _phase); }
    void setPhase(float phase)
    {
        writeValue(Value::PHASE, _phase, phase, PhysicsValueCheck::finite, "phase");
    }
    float getRatchet() const { return readValue(Value::RATCHET, _ratchet); }
    // The library counts the angle in whole steps: it divides by the step.
    void setRatchet(float ratchet)
    {
        writeValue(Value::RATCHET, _ratchet, ratchet, PhysicsValueCheck::finiteNonZero, "ratchet");
    }
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointRatchet() = default;

    using Value = ChipmunkAdapter::ConstraintValue;

    float _phase = 0.0f;
    float _ratchet = 0.0f;
    // NaN until set: the library then starts from the bodies' angles.
    float _angle = std::numeric_limits<float>::quiet_NaN();
};

} // namespace kite
