/*
 * Builds a path as lists of points, cutting curves and arcs into straight segments as they arrive.
 * The segment count comes from a length and the current tolerance, so the tolerance has to be set
 * before curves are added. Closing only sets a flag, which leaves the joining edge to the reader
 * of the sub-paths.
 */
#include "kite/scene/vector/VectorPath.h"

#include <algorithm>
#include <cmath>

namespace kite::extension {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// However large a curve, it is cut into no more segments than this.
constexpr int kMaximumSegments = 4096;

} // namespace

// A length of 10.5 with a tolerance of 1 gives 11. The negated tests also send NaN to 1, and
// clamping as a float keeps a huge length from overflowing the int.
int VectorPath::segmentsFor(float length) const
{
    if (!(length > 0) || !(_tolerance > 0))
        return 1;
    const float segments = std::ceil(length / _tolerance);
    return static_cast<int>(std::clamp(segments, 1.0f, static_cast<float>(kMaximumSegments)));
}

Vec2 VectorPath::currentPoint() const
{
    if (_subPaths.empty() || _subPaths.back().points.empty())
        return Vec2::ZERO;
    return _subPaths.back().points.back();
}

void VectorPath::moveTo(const Vec2& point)
{
    _subPaths.push_back(SubPath{{point}, false});
}

void VectorPath::lineTo(const Vec2& point)
{
    // After close, the new sub-path opens at the last point stored. On an empty path the point is
    // stored twice, and the tessellator drops the repeat.
    if (_subPaths.empty() || _subPaths.back().closed)
        moveTo(_subPaths.empty() ? point : currentPoint());
    _subPaths.back().points.push_back(point);
}

void VectorPath::quadTo(const Vec2& control, const Vec2& point)
{
    const Vec2 start = currentPoint();
    // The control polygon is at least as long as the curve, so its length is a sufficient
    // estimate.
    const int segments = segmentsFor(start.distance(control) + control.distance(point));
    for (int i = 1; i <= segments; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1 - t;
        lineTo(start * (u * u) + control * (2 * u * t) + point * (t * t));
    }
}

void VectorPath::bezierTo(const Vec2& control1, const Vec2& control2, const Vec2& point)
{
    const Vec2 start = currentPoint();
    const int segments = segmentsFor(start.distance(control1) + control1.distance(control2)
                                     + control2.distance(point));
    for (int i = 1; i <= segments; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1 - t;
        lineTo(start * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t)
               + point * (t * t * t));
    }
}

void VectorPath::arc(const Vec2& centre, float radius, float startAngle, float endAngle,
                     int direction)
{
    // The sweep, whole turns capped, signed by the direction: clockwise (y downward) is positive.
    float sweep = endAngle - startAngle;
    if (direction == 2)
    {
        // Below a whole turn, adding one turn is enough: from 0 to -pi/2 the clockwise sweep
        // becomes 3pi/2.
        if (std::fabs(sweep) >= kTwoPi)
            sweep = kTwoPi;
        else
            while (sweep < 0)
                sweep += kTwoPi;
    }
    else
    {
        if (std::fabs(sweep) >= kTwoPi)
            sweep = -kTwoPi;
        else
            while (sweep > 0)
                sweep -= kTwoPi;
    }
    const int segments = segmentsFor(std::fabs(sweep) * std::fabs(radius));
    for (int i = 0; i <= segments; ++i)
    {
        const float angle =
            startAngle + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 point(centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius);
        // An arc joins a path in progress and starts one otherwise.
        if (i == 0 && _subPaths.empty())
            moveTo(point);
        else
            lineTo(point);
    }
}

void VectorPath::close()
{
    if (!_subPaths.empty())
        _subPaths.back().closed = true;
}

void VectorPath::rect(float x, float y, float width, float height)
{
    // With positive sizes this winds the opposite way to circle, so where both overlap in one fill
    // their windings cancel.
    moveTo(Vec2(x, y));
    lineTo(Vec2(x, y + height));
    lineTo(Vec2(x + width, y + height));
    lineTo(Vec2(x + width, y));
    close();
}

void VectorPath::circle(const Vec2& centre, float radius)
{
    // Radius 10 at tolerance 1 gives 63 segments. The loop stops before the full turn because
    // close supplies the last edge.
    const int segments = std::max(8, segmentsFor(kTwoPi * std::fabs(radius)));
    moveTo(Vec2(centre.x + radius, centre.y));
    for (int i = 1; i < segments; ++i)
    {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        lineTo(Vec2(centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius));
    }
    close();
}

} // namespace kite::extension
