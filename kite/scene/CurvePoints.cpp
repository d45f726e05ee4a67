/*
 * Turns circles, Bezier curves and cardinal splines into lists of points along them. The two
 * Bezier functions hand their formula to one shared sampler, while the spline picks a control
 * segment for each sample and leaves the blending to cardinalSplineAt.
 */
#include "kite/scene/CurvePoints.h"

#include "kite/scene/CardinalSplineAt.h"
#include "kite/scene/PointArray.h"

#include <cmath>

namespace kite::CurvePoints {

namespace {

constexpr float kFullTurn = 6.2831855f;

// Samples at equal steps from t = 0 and adds the destination itself as the last point, because the
// summed steps may not land exactly on 1. Four segments give t = 0, 0.25, 0.5 and 0.75 plus the
// destination; zero segments give the destination alone.
template <typename Curve>
std::vector<Vec2> curve(unsigned int segments, const Vec2& destination, Curve pointAt)
{
    std::vector<Vec2> points;
    points.reserve(size_t(segments) + 1);
    float t = 0;
    for (unsigned int i = 0; i < segments; ++i)
    {
        points.push_back(pointAt(t));
        t += 1.0f / segments;
    }
    points.push_back(destination);
    return points;
}

} // namespace

std::vector<Vec2> rim(const Vec2& center, float radius, float angle, unsigned int segments,
                      unsigned int count, float scaleX, float scaleY)
{
    // The step depends on segments and not on count, so a smaller count yields an arc: 4 segments
    // with a count of 2 gives the points at 0 and 90 degrees from the start angle.
    const float step = kFullTurn / segments;
    std::vector<Vec2> points;
    points.reserve(size_t(count) + 1);
    for (unsigned int i = 0; i < count; ++i)
    {
        const float a = step * i + angle;
        points.emplace_back(center.x + std::cos(a) * radius * scaleX,
                            center.y + std::sin(a) * radius * scaleY);
    }
    return points;
}

std::vector<Vec2> quadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                             unsigned int segments)
{
    return curve(segments, destination, [&](float t) {
        const float u = 1 - t;
        return u * u * origin + 2 * u * t * control + t * t * destination;
    });
}

std::vector<Vec2> cubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                              const Vec2& destination, unsigned int segments)
{
    return curve(segments, destination, [&](float t) {
        const float u = 1 - t;
        return u * u * u * origin + 3 * u * u * t * control1 + 3 * u * t * t * control2
               + t * t * t * destination;
    });
}

std::vector<Vec2> cardinalSpline(const PointArray* config, float tension, unsigned int segments)
{
    std::vector<Vec2> points;
    if (config == nullptr || config->count() == 0 || segments == 0)
        return points;
    const ssize_t count = config->count();
    const float deltaT = 1.0f / static_cast<float>(count);
    points.reserve(size_t(segments) + 1);
    for (unsigned int i = 0; i <= segments; ++i)
    {
        const float dt = static_cast<float>(i) / static_cast<float>(segments);
        ssize_t segment = count - 1;
        float local = 1;
        // At the very end the division would give a segment equal to count, so the last sample
        // uses segment count - 1 at its end.
        if (dt != 1)
        {
            // With 4 control points deltaT is 0.25, so dt = 0.3 falls in segment 1 at local 0.2.
            segment = static_cast<ssize_t>(dt / deltaT);
            local = (dt - deltaT * static_cast<float>(segment)) / deltaT;
        }
        // The indexes start at -1 and run past the last point, so this relies on
        // getControlPointAtIndex accepting them.
        points.push_back(cardinalSplineAt(
            config->getControlPointAtIndex(segment - 1), config->getControlPointAtIndex(segment),
            config->getControlPointAtIndex(segment + 1),
            config->getControlPointAtIndex(segment + 2), tension, local));
    }
    return points;
}

} // namespace kite::CurvePoints
