#pragma once

#include "kite/runtime/Vec2.h"

#include <vector>

namespace kite {

// Checks a polygon before it reaches the physics library, which accepts only convex outlines
// wound clockwise and ends the process on anything else.
class ConvexOutline
{
public:
    // Turns a convex outline clockwise (reversing a counter-clockwise one) and returns true. Refuses
    // fewer than 3 points, points that are not finite, a zero area and a concave or self-crossing
    // outline with one log line naming the reason, leaving the points as they were.
    static bool makeClockwise(std::vector<Vec2>& points, const char* who);
    // Refuses fewer than `minimum` points or any point that is not finite, with one log line.
    static bool usablePoints(const Vec2* points, int count, int minimum, const char* who);
};

} // namespace kite
