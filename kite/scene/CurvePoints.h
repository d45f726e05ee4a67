#pragma once

#include "kite/runtime/Vec2.h"

#include <vector>

namespace kite {

class PointArray;

// The sampled points of the shapes both the retained and the immediate drawing make. Callers bound
// `segments` first: every function makes room for about that many points.
namespace CurvePoints {

// `count` points around an ellipse from `angle` (radians), a full turn split into `segments` steps.
std::vector<Vec2> rim(const Vec2& center, float radius, float angle, unsigned int segments,
                      unsigned int count, float scaleX, float scaleY);
// `segments` points at parameters from 0 in steps of 1 / segments, then the destination.
std::vector<Vec2> quadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                             unsigned int segments);
std::vector<Vec2> cubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                              const Vec2& destination, unsigned int segments);
// segments + 1 points along an open cardinal spline through the control points; none for a null
// or empty array or no segments.
std::vector<Vec2> cardinalSpline(const PointArray* config, float tension, unsigned int segments);

} // namespace CurvePoints
} // namespace kite
