#pragma once

#include "kite/runtime/Vec2.h"

namespace kite {

// A cubic Bezier path for the Bezier actions: relative to the node's start for BezierBy, absolute
// for BezierTo. The start point is the node's position.
struct BezierConfig
{
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

} // namespace kite
