#pragma once

#include "kite/runtime/Vec2.h"

namespace kite {

// The point of a cardinal spline segment between p1 (time 0) and p2 (time 1), shaped by the points
// either side of it. Tension 0 gives the Catmull-Rom curve, 1 straight segments.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float time);

} // namespace kite
