#pragma once

#include <limits>

namespace kite {

// The engine's value for an infinite density, mass, moment or force.
constexpr float PHYSICS_INFINITY = std::numeric_limits<float>::infinity();

// What a shape is made of: how heavy per unit of area, how bouncy and how rough.
struct PhysicsMaterial
{
    float density = 0.0f;
    float restitution = 0.0f;
    float friction = 0.0f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float densityValue, float restitutionValue, float frictionValue)
        : density(densityValue)
        , restitution(restitutionValue)
        , friction(frictionValue)
    {
    }
};

// Shapes made on their own weigh nothing; shapes a body makes for itself are light and bounce.
constexpr PhysicsMaterial PHYSICS_SHAPE_DEFAULT_MATERIAL(0.0f, 0.0f, 0.0f);
constexpr PhysicsMaterial PHYSICS_BODY_DEFAULT_MATERIAL(0.1f, 0.5f, 0.5f);

} // namespace kite
