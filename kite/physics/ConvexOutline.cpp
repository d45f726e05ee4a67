/*
 * Prepares a polygon for the physics library. The points first pass a count and finiteness check,
 * then the sign of the area gives the winding, a counter-clockwise outline is reversed, and the
 * convexity test runs on the result. The work is done on a copy that is swapped in at the end, so
 * the caller's points change only on success.
 */
#include "kite/physics/ConvexOutline.h"

#include "kite/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace kite {

namespace {

double cross(const Vec2& origin, const Vec2& a, const Vec2& b)
{
    // One operand of each difference is widened first, so the subtraction itself runs in double
    // and nearby points lose no digits.
    return (double(a.x) - origin.x) * (double(b.y) - origin.y)
           - (double(a.y) - origin.y) * (double(b.x) - origin.x);
}

// Clockwise outlines have a negative signed (counter-clockwise positive) area.
double signedArea(const std::vector<Vec2>& points)
{
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        sum += double(a.x) * b.y - double(a.y) * b.x;
    }
    return sum * 0.5;
}

// A clockwise outline is convex when it never turns left and turns once around in all: the second
// test catches star shapes, whose every corner turns the same way.
bool isConvexClockwise(const std::vector<Vec2>& points)
{
    const size_t count = points.size();
    double turning = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const Vec2& previous = points[(i + count - 1) % count];
        const Vec2& corner = points[i];
        const Vec2& next = points[(i + 1) % count];
        // Zero passes, so corners lying on a straight edge are accepted.
        if (cross(previous, corner, next) > 0.0)
            return false;
        const double inX = double(corner.x) - previous.x, inY = double(corner.y) - previous.y;
        const double outX = double(next.x) - corner.x, outY = double(next.y) - corner.y;
        // The signed angle between the incoming and the outgoing edge; a right turn is negative.
        turning += std::atan2(inX * outY - inY * outX, inX * outX + inY * outY);
    }
    // A clockwise square turns four times by -pi/2, which sums to -2 pi and passes. A clockwise
    // five-pointed star sums to -4 pi and fails.
    return std::fabs(turning + 2.0 * M_PI) < 1e-6;
}

} // namespace

bool ConvexOutline::usablePoints(const Vec2* points, int count, int minimum, const char* who)
{
    if (!points || count < minimum)
    {
        // A null array is reported as 0 points, whatever count came with it.
        log("%s: refused %d points, it needs at least %d", who, points ? count : 0, minimum);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
        {
            log("%s: refused point %d (%g, %g), it is not finite", who, i, points[i].x,
                points[i].y);
            return false;
        }
    }
    return true;
}

bool ConvexOutline::makeClockwise(std::vector<Vec2>& points, const char* who)
{
    if (!usablePoints(points.data(), static_cast<int>(points.size()), 3, who))
        return false;
    const double area = signedArea(points);
    // Without an area there is no winding to go by.
    if (area == 0.0)
    {
        log("%s: refused a polygon of zero area", who);
        return false;
    }
    std::vector<Vec2> clockwise = points;
    if (area > 0.0)
        std::reverse(clockwise.begin(), clockwise.end());
    if (!isConvexClockwise(clockwise))
    {
        log("%s: refused a concave or self-crossing polygon", who);
        return false;
    }
    points.swap(clockwise);
    return true;
}

} // namespace kite
