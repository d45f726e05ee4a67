#pragma once

#include "kite/physics/PhysicsJoint.h"

namespace kite {

// Keeps the turns of two bodies in a ratio, as meshed gears do.
class PhysicsJointGear : public PhysicsJoint
{
public:
    // The phase finite, the ratio finite and not 0; null, with a log line, otherwise.
    static PhysicsJointGear* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, float phase,
                                       float ratio);

    float getPhase() const { return readValue(Value::PHASE, _phase); }
    void setPhase(float phase)
    {
        writeValue(Value::PHASE, _phase, phase, PhysicsValueCheck::finite, "phase");
    }
    float getRatio() const { return readValue(Value::RATIO, _ratio); }
    // The library divides by the ratio.
    void setRatio(float ratio)
    {
        writeValue(Value::RATIO, _ratio, ratio, PhysicsValueCheck::finiteNonZero, "ratio");
    }
    bool createConstraints() override;

private:
    friend class PhysicsJoint;
    PhysicsJointGear() = default;

    using Value = ChipmunkAdapter::ConstraintValue;

    float _phase = 0.0f;
    float _ratio = 0.0f;
};

} // namespace kite
