/*
 * Blends four control points with cubic weights of time that sum to 1.
 */
#include "kite/scene/CardinalSplineAt.h"

namespace kite {

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float time)
{
    const float t2 = time * time;
    const float t3 = t2 * time;
    // At time 0 only b2 is 1 and at time 1 only b3, so the curve meets p1 and p2.
    const float s = (1.0f - tension) / 2.0f;
    const float b1 = s * (-t3 + 2.0f * t2 - time);
    const float b2 = s * (-t3 + t2) + (2.0f * t3 - 3.0f * t2 + 1.0f);
    const float b3 = s * (t3 - 2.0f * t2 + time) + (-2.0f * t3 + 3.0f * t2);
    const float b4 = s * (t3 - t2);
    return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4,
                p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

} // namespace kite
