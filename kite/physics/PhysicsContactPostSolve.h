#pragma once

#include "kite/runtime/Vec2.h"

struct cpArbiter;

namespace kite {

// How a contact was solved in the step just taken.
class PhysicsContactPostSolve
{
public:
    explicit PhysicsContactPostSolve(cpArbiter* arbiter)
        : _arbiter(arbiter)
    {
    }

    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;

private:
    cpArbiter* _arbiter;
};

} // namespace kite
