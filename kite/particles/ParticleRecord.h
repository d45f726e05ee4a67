#pragma once

#include "kite/runtime/Color4F.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// The state of one particle. Both movement groups are present; a particle uses the one of its
// system's emitter mode.
struct ParticleRecord
{
    // Relative to the emitter's origin.
    Vec2 pos;
    // Where the emitter stood at birth: world position when free, node position when relative.
    Vec2 startPos;
    Color4F color;
    // Change per second.
    Color4F deltaColor;
    // Edge of the square quad.
    float size;
    float deltaSize;
    // Degrees.
    float rotation;
    float deltaRotation;
    // Seconds left.
    float timeToLive;
    // The particle's quad within its system's region of a batch atlas.
    int atlasIndex;

    // Gravity mode: velocity in points per second and this particle's accelerations.
    Vec2 dir;
    float radialAccel;
    float tangentialAccel;

    // Radius mode: angle in radians, its change per second, radius and its change per second.
    float angle;
    float angularSpeed;
    float radius;
    float deltaRadius;
};

} // namespace kite
