#include "kite/editor-support/spine/runtime/spCurve.h"

#include <algorithm>

namespace spine {

namespace {

// One coordinate of the cubic with end points 0 and 1 and inner control values a and b.
float cubic(float a, float b, float s)
{
    const float inverse = 1 - s;
    return 3 * inverse * inverse * s * a + 3 * inverse * s * s * b + s * s * s;
}

} // namespace

spCurve::spCurve(int keyCount)
    : _segments(static_cast<std::size_t>(std::max(keyCount - 1, 0)))
{
}

void spCurve::setLinear(int key)
{
    set(key, Segment{});
}

void spCurve::setStepped(int key)
{
    set(key, {Kind::Stepped});
}

void spCurve::setBezier(int key, float cx1, float cy1, float cx2, float cy2)
{
    // x must rise from 0 to 1 for time to map to one point; the inner x values are held to [0, 1].
    set(key, {Kind::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2});
}

void spCurve::set(int key, const Segment& segment)
{
    // The last key leads to no next one: a curve a file gives it shapes nothing.
    if (key >= 0 && static_cast<std::size_t>(key) < _segments.size())
        _segments[static_cast<std::size_t>(key)] = segment;
}

float spCurve::getPercent(int key, float percent) const
{
    percent = std::clamp(percent, 0.0f, 1.0f);
    if (key < 0 || static_cast<std::size_t>(key) >= _segments.size())
        return percent;
    const Segment& segment = _segments[static_cast<std::size_t>(key)];
    switch (segment.kind)
    {
    case Kind::Linear:
        return percent;
    case Kind::Stepped:
        return 0;
    case Kind::Bezier:
        break;
    }
    // With x rising monotonically, bisection finds the curve's parameter for this time.
    float low = 0;
    float high = 1;
    for (int i = 0; i < 24; ++i)
    {
        const float middle = (low + high) / 2;
        if (cubic(segment.cx1, segment.cx2, middle) < percent)
            low = middle;
        else
            high = middle;
    }
    return cubic(segment.cy1, segment.cy2, (low + high) / 2);
}

} // namespace spine
