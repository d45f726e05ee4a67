#pragma once

#include "kite/runtime/Vec2.h"

#include <cstdint>

namespace kite {

// Intersects the line through (ax, ay) and (bx, by) with the line through (cx, cy) and (dx, dy). On
// success t receives the intersection's position along the first line as a fraction of its length.
// False, with t untouched, when either line is undefined or the lines are parallel.
bool vertexLineIntersect(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                         float dy, float* t);

// Turns points offset to offset + count - 1 of a polyline into the two outline vertices each of a
// triangle strip stroke wide: vertices[2i] and vertices[2i + 1]. vertices has room for two entries per
// point. Pairs that would cross the previous pair are swapped so the strip does not twist.
void vertexLineToPolygon(const Vec2* points, float stroke, Vec2* vertices, uint32_t offset,
                         uint32_t count);

} // namespace kite
