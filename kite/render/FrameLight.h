#pragma once

#include "kite/runtime/Vec3.h"

#include <cstdint>

namespace kite {

// One scene light as the draws of a camera pass see it: plain values, so the render layer lights
// meshes without reaching back into the scene.
struct FrameLight
{
    enum class Kind : int
    {
        DIRECTIONAL = 0,
        POINT = 1,
        SPOT = 2,
        AMBIENT = 3,
    };

    Kind kind = Kind::AMBIENT;
    bool enabled = true;
    // Which meshes it reaches: those whose light mask shares a bit with it.
    std::uint32_t flag = 1;
    // The displayed colour / 255 x intensity.
    Vec3 color;
    Vec3 position;
    // Normalised, in world space.
    Vec3 direction;
    float rangeInverse = 0.0f;
    float innerAngleCos = 0.0f;
    float outerAngleCos = 0.0f;
};

} // namespace kite
