/*
 * Four-component arithmetic, with the in-place methods built on the operators of the class and
 * clamping done one component at a time.
 */
#include "kite/runtime/Vec4.h"

namespace kite {

const Vec4 Vec4::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
const Vec4 Vec4::ONE(1.0f, 1.0f, 1.0f, 1.0f);

void Vec4::add(const Vec4& v)
{
    *this = *this + v;
}

void Vec4::subtract(const Vec4& v)
{
    *this = *this - v;
}

void Vec4::scale(float s)
{
    *this = *this * s;
}

namespace {

// The upper bound is tested last and therefore wins: 0 with min 3 and max 1 gives 1. NaN fails
// both tests and is returned unchanged.
float clampComponent(float value, float min, float max)
{
    if (value < min)
    {
        value = min;
    }
    if (value > max)
    {
        value = max;
    }
    return value;
}

} // namespace

void Vec4::clamp(const Vec4& min, const Vec4& max)
{
    x = clampComponent(x, min.x, max.x);
    y = clampComponent(y, min.y, max.y);
    z = clampComponent(z, min.z, max.z);
    w = clampComponent(w, min.w, max.w);
}

} // namespace kite
