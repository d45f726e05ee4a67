#pragma once

#include "kite/runtime/Vec2.h"

struct cpArbiter;

namespace kite {

// What a pre-solve listener may change about a contact for the step about to be solved.
class PhysicsContactPreSolve
{
public:
    explicit PhysicsContactPreSolve(cpArbiter* arbiter)
        : _arbiter(arbiter)
    {
    }

    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;
    void setRestitution(float restitution);
    void setFriction(float friction);
    void setSurfaceVelocity(const Vec2& velocity);
    // The pair passes through each other until the shapes separate.
    void ignore();

private:
    cpArbiter* _arbiter;
};

} // namespace kite
