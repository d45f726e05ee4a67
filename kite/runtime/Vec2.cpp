/*
 * Two-component vector arithmetic. The compound operators forward to the in-place methods, while
 * getNormalized and distance work on temporaries and leave their operands unchanged.
 */
#include "kite/runtime/Vec2.h"

#include "kite/runtime/MathUtil.h"

#include <cfloat>
#include <cmath>

namespace kite {

// The constexpr constructor makes these compile-time constants, so other static initialisers can
// use them in any order.
const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::UNIT_X(1.0f, 0.0f);
const Vec2 Vec2::UNIT_Y(0.0f, 1.0f);

void Vec2::add(const Vec2& v)
{
    x += v.x;
    y += v.y;
}

void Vec2::subtract(const Vec2& v)
{
    x -= v.x;
    y -= v.y;
}

void Vec2::scale(float s)
{
    x *= s;
    y *= s;
}

void Vec2::negate()
{
    x = -x;
    y = -y;
}

float Vec2::length() const
{
    return std::sqrt(x * x + y * y);
}

float Vec2::distance(const Vec2& v) const
{
    return (v - *this).length();
}

void Vec2::normalize()
{
    float n = x * x + y * y;
    if (n == 1.0f)
    {
        return;
    }
    n = std::sqrt(n);
    // The length is tested, not its square, so that the division below never sees zero. (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    if (n < MathUtil::TOLERANCE)
    {
        return;
    }
    scale(1.0f / n);
}

Vec2 Vec2::getNormalized() const
{
    Vec2 v(*this);
    v.normalize();
    return v;
}

bool Vec2::equals(const Vec2& v) const
{
    // The tolerance is absolute. Where both components are 1 or more in magnitude, neighbouring
    // floats are already at least FLT_EPSILON apart, so only identical ones pass.
    return std::fabs(x - v.x) < FLT_EPSILON && std::fabs(y - v.y) < FLT_EPSILON;
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angle) const
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The offset from the pivot is rotated and the pivot added back: (2, 1) about (1, 1) by a
    // quarter turn has offset (1, 0) and ends at about (1, 2).
    const float dx = x - pivot.x;
    const float dy = y - pivot.y;
    return Vec2(pivot.x + (dx * c - dy * s), pivot.y + (dx * s + dy * c));
}

bool Vec2::isLineIntersect(const Vec2& a1, const Vec2& a2, const Vec2& b1, const Vec2& b2, float* s,
                           float* t)
{
    if (a1 == a2 || b1 == b2)
    {
        return false;
    }
    // Cross product of the two directions, zero when they are parallel. For a from (0, 0) to (2,
    // 0) and b from (1, -1) to (1, 1) it is 4, and s and t are both 0.5, meeting at (1, 0). Values
    // outside 0 to 1 mean the lines meet beyond the given end points.
    const float denom = (b2.y - b1.y) * (a2.x - a1.x) - (b2.x - b1.x) * (a2.y - a1.y);
    if (denom == 0.0f)
    {
        return false;
    }
    if (s)
    {
        *s = ((b2.x - b1.x) * (a1.y - b1.y) - (b2.y - b1.y) * (a1.x - b1.x)) / denom;
    }
    if (t)
    {
        *t = ((a2.x - a1.x) * (a1.y - b1.y) - (a2.y - a1.y) * (a1.x - b1.x)) / denom;
    }
    return true;
}

Vec2& Vec2::operator+=(const Vec2& v)
{
    add(v);
    return *this;
}

Vec2& Vec2::operator-=(const Vec2& v)
{
    subtract(v);
    return *this;
}

Vec2& Vec2::operator*=(float s)
{
    scale(s);
    return *this;
}

} // namespace kite
