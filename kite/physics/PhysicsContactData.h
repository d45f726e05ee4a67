#pragma once

#include "kite/runtime/Vec2.h"

namespace kite {

// Where two shapes touch at one moment, in world coordinates.
struct PhysicsContactData
{
    static constexpr int POINT_MAX = 4;

    // Only the first `count` points (at most POINT_MAX) are filled.
    Vec2 points[POINT_MAX];
    int count = 0;
    // From the first shape towards the second; zero without points.
    Vec2 normal;
};

} // namespace kite
