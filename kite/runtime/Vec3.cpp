/*
 * Three-component vector arithmetic in the same pattern as Vec2: in-place methods do the work and
 * the compound operators forward to them. The cross product is delegated to MathUtil, which
 * receives the vectors as plain float arrays.
 */
#include "kite/runtime/Vec3.h"

#include "kite/runtime/MathUtil.h"

#include <cmath>

namespace kite {

const Vec3 Vec3::ZERO(0.0f, 0.0f, 0.0f);
const Vec3 Vec3::ONE(1.0f, 1.0f, 1.0f);
const Vec3 Vec3::UNIT_X(1.0f, 0.0f, 0.0f);
const Vec3 Vec3::UNIT_Y(0.0f, 1.0f, 0.0f);
const Vec3 Vec3::UNIT_Z(0.0f, 0.0f, 1.0f);

void Vec3::add(const Vec3& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
}

void Vec3::subtract(const Vec3& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
}

void Vec3::scale(float s)
{
    x *= s;
    y *= s;
    z *= s;
}

void Vec3::negate()
{
    x = -x;
    y = -y;
    z = -z;
}

// The difference is complete in a temporary before dst is written, so dst may be a or b. It must
// not be null.
void Vec3::subtract(const Vec3& a, const Vec3& b, Vec3* dst)
{
    *dst = a - b;
}

void Vec3::cross(const Vec3& v)
{
    cross(*this, v, this);
}

void Vec3::cross(const Vec3& a, const Vec3& b, Vec3* dst)
{
    // Passes the address of x as the start of three floats, so x, y and z must stay adjacent and
    // in this order in the class.
    MathUtil::crossVec3(&a.x, &b.x, &dst->x);
}

float Vec3::length() const
{
    return std::sqrt(lengthSquared());
}

float Vec3::distance(const Vec3& v) const
{
    return (v - *this).length();
}

void Vec3::normalize()
{
    float n = lengthSquared();
    if (n == 1.0f)
    {
        return;
    }
    n = std::sqrt(n);
    // Stops before dividing by a length of zero or nearly zero. (2, 3, 6) has squared length 49,
    // so it is scaled by 1 / 7.
    if (n < MathUtil::TOLERANCE)
    {
        return;
    }
    scale(1.0f / n);
}

Vec3 Vec3::getNormalized() const
{
    Vec3 v(*this);
    v.normalize();
    return v;
}

Vec3& Vec3::operator+=(const Vec3& v)
{
    add(v);
    return *this;
}

Vec3& Vec3::operator-=(const Vec3& v)
{
    subtract(v);
    return *this;
}

Vec3& Vec3::operator*=(float s)
{
    scale(s);
    return *this;
}

} // namespace kite
