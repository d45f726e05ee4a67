/*
 * Multiplies points by the content scale to get pixels and divides pixels by it to get points: at
 * a factor of 2, 10 points are 20 pixels.
 */
#pragma once

#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

namespace kite::contentscale {

// Conversions between points and pixels with the window's content scale factor as it is now.
inline float factor()
{
    return WindowMetrics::ofWindow().contentScale;
}

inline Rect toPixels(const Rect& points)
{
    // One read serves all four values.
    const float f = factor();
    return Rect(points.origin.x * f, points.origin.y * f, points.size.width * f,
                points.size.height * f);
}

// Undoes toPixels only while the factor stays the same, and needs a factor other than zero.
inline Rect toPoints(const Rect& pixels)
{
    const float f = factor();
    return Rect(pixels.origin.x / f, pixels.origin.y / f, pixels.size.width / f,
                pixels.size.height / f);
}

inline Vec2 toPixels(const Vec2& points)
{
    return points * factor();
}

inline Vec2 toPoints(const Vec2& pixels)
{
    return pixels / factor();
}

inline Size toPixels(const Size& points)
{
    return points * factor();
}

inline Size toPoints(const Size& pixels)
{
    return pixels / factor();
}

} // namespace kite::contentscale
