#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsContactPostSolve.h"
#include "kite/physics/PhysicsContactPreSolve.h"
#include "kite/physics/PhysicsValueCheck.h"

namespace kite {

float PhysicsContactPreSolve::getRestitution() const
{
    return ChipmunkAdapter::arbiterRestitution(_arbiter);
}

float PhysicsContactPreSolve::getFriction() const
{
    return ChipmunkAdapter::arbiterFriction(_arbiter);
}

Vec2 PhysicsContactPreSolve::getSurfaceVelocity() const
{
    return ChipmunkAdapter::arbiterSurfaceVelocity(_arbiter);
}

void PhysicsContactPreSolve::setRestitution(float restitution)
{
    if (PhysicsValueCheck::finite(restitution, "PhysicsContactPreSolve", "restitution"))
        ChipmunkAdapter::setArbiterRestitution(_arbiter, restitution);
}

void PhysicsContactPreSolve::setFriction(float friction)
{
    if (PhysicsValueCheck::finite(friction, "PhysicsContactPreSolve", "friction"))
        ChipmunkAdapter::setArbiterFriction(_arbiter, friction);
}

void PhysicsContactPreSolve::setSurfaceVelocity(const Vec2& velocity)
{
    if (PhysicsValueCheck::finite(velocity, "PhysicsContactPreSolve", "surface velocity"))
        ChipmunkAdapter::setArbiterSurfaceVelocity(_arbiter, velocity);
}

void PhysicsContactPreSolve::ignore()
{
    ChipmunkAdapter::ignore(_arbiter);
}

float PhysicsContactPostSolve::getRestitution() const
{
    return ChipmunkAdapter::arbiterRestitution(_arbiter);
}

float PhysicsContactPostSolve::getFriction() const
{
    return ChipmunkAdapter::arbiterFriction(_arbiter);
}

Vec2 PhysicsContactPostSolve::getSurfaceVelocity() const
{
    return ChipmunkAdapter::arbiterSurfaceVelocity(_arbiter);
}

} // namespace kite
