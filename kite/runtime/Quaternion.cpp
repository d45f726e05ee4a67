/*
 * Implements rotation arithmetic on four floats, where products, inverses and blends build on a
 * few static kernels that write through dst. The member forms and operators forward to those
 * kernels or work on a copy. Results are computed before dst is written, so dst may be one of the
 * inputs. Nothing here forces unit length: callers normalise when they need it, and inputs too
 * close to zero are left as they were.
 */
#include "kite/runtime/Quaternion.h"

#include "kite/runtime/Mat4.h"
#include "kite/runtime/MathUtil.h"

#include <cmath>

namespace kite {

Quaternion::Quaternion(const Vec3& axis, float angle)
{
    createFromAxisAngle(axis, angle, this);
}

const Quaternion& Quaternion::identity()
{
    static const Quaternion value(0.0f, 0.0f, 0.0f, 1.0f);
    return value;
}

void Quaternion::set(float xx, float yy, float zz, float ww)
{
    x = xx;
    y = yy;
    z = zz;
    w = ww;
}

bool Quaternion::isZero() const
{
    return x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f;
}

void Quaternion::createFromAxisAngle(const Vec3& axis, float angle, Quaternion* dst)
{
    // The half angle is what makes a full turn negate the quaternion. A turn of pi about +z gives
    // sin = 1 and cos = 0, so about (0, 0, 1, 0).
    const float halfAngle = angle * 0.5f;
    const float sinHalf = std::sin(halfAngle);
    const Vec3 n = axis.getNormalized();
    dst->set(n.x * sinHalf, n.y * sinHalf, n.z * sinHalf, std::cos(halfAngle));
}

void Quaternion::createFromRotationMatrix(const Mat4& m, Quaternion* dst)
{
    m.getRotation(dst);
}

void Quaternion::multiply(const Quaternion& q)
{
    multiply(*this, q, this);
}

void Quaternion::multiply(const Quaternion& q1, const Quaternion& q2, Quaternion* dst)
{
    // All four sums go to locals first, because multiply(q) passes this as both q1 and dst.
    const float rx = q1.w * q2.x + q1.x * q2.w + q1.y * q2.z - q1.z * q2.y;
    const float ry = q1.w * q2.y - q1.x * q2.z + q1.y * q2.w + q1.z * q2.x;
    const float rz = q1.w * q2.z + q1.x * q2.y - q1.y * q2.x + q1.z * q2.w;
    const float rw = q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z;
    dst->set(rx, ry, rz, rw);
}

bool Quaternion::inverse()
{
    float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f)
    {
        x = -x;
        y = -y;
        z = -z;
        return true;
    }
    // n is still the squared norm here, so the cut-off is a length of about 0.001. Above it, the
    // conjugate is divided by n: (0, 0, 0, 2) has n = 4 and becomes (0, 0, 0, 0.5).
    if (n < MathUtil::EPSILON)
    {
        return false;
    }
    n = 1.0f / n;
    x = -x * n;
    y = -y * n;
    z = -z * n;
    w = w * n;
    return true;
}

Quaternion Quaternion::getInversed() const
{
    Quaternion q(*this);
    // The result flag is dropped, so a quaternion too small to invert comes back as a plain copy.
    q.inverse();
    return q;
}

void Quaternion::normalize()
{
    float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f)
    {
        return;
    }
    n = std::sqrt(n);
    // Compared after the square root, so this threshold is on the length itself, unlike the one in
    // inverse().
    if (n < MathUtil::EPSILON)
    {
        return;
    }
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
    w *= n;
}

Quaternion Quaternion::getNormalized() const
{
    Quaternion q(*this);
    q.normalize();
    return q;
}

void Quaternion::lerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst)
{
    if (t == 0.0f)
    {
        *dst = q1;
        return;
    }
    if (t == 1.0f)
    {
        *dst = q2;
        return;
    }
    const float t1 = 1.0f - t;
    // The signs of the ends are not aligned as in slerp, so blending q with -q at t = 0.5 gives
    // all zeros.
    dst->set(t1 * q1.x + t * q2.x, t1 * q1.y + t * q2.y, t1 * q1.z + t * q2.z,
             t1 * q1.w + t * q2.w);
}

namespace {

// One evaluation of the slerp series coefficient for q = the squared blend parameter.
float slerpSeries(float q, float vers)
{
    // Evaluated from the highest term inwards. When vers is 0 or q is 1, the last line returns
    // exactly 1.
    float r = 4.40917102e-5f * vers;
    r = -0.00158730159f + (q - 16.0f) * r;
    r = 0.0333333351f + r * (q - 9.0f) * vers;
    r = -0.333333343f + r * (q - 4.0f) * vers;
    r = 1.0f + r * (q - 1.0f) * vers;
    return r;
}

} // namespace

void Quaternion::slerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst)
{
    if (t == 0.0f || q1 == q2)
    {
        *dst = q1;
        return;
    }
    if (t == 1.0f)
    {
        *dst = q2;
        return;
    }

    const float c = q1.w * q2.w + q1.x * q2.x + q1.y * q2.y + q1.z * q2.z;
    // q and -q are the same rotation, so a negative dot product flips q1's weight to take the
    // shorter arc. halfY then lies between 1 and 2 for unit inputs.
    float alpha = c >= 0.0f ? 1.0f : -1.0f;
    const float halfY = 1.0f + alpha * c;

    // Split t into weights for either end without dividing.
    float f2b = t - 0.5f;
    // At t = 0.25 this leaves f1 = 0.5, f2a = 0.5 and f2b = 0; at t = 0.75, f2a and f2b trade
    // places.
    float u = std::fabs(f2b);
    float f2a = u - f2b;
    f2b += u;
    u += u;
    float f1 = 1.0f - u;

    // One Newton step towards 1 / sqrt(halfY).
    float hs = 1.09f - (0.476537f - 0.0903321f * halfY) * halfY;
    hs = hs * (1.5f - halfY * hs * hs);
    // For equal directions halfY is 2, hs comes out near 0.5 and vers near 0, so both series give
    // about 1. With t = 0.25 the weights are then 0.75 and 0.25, a linear blend.
    const float vers = 1.0f - halfY * hs;

    const float ratio1 = slerpSeries(f1 * f1, vers);
    const float ratio2 = slerpSeries(u * u, vers);

    f1 *= ratio1 * hs;
    f2a *= ratio2;
    f2b *= ratio2;
    alpha *= f1 + f2a;
    const float beta = f1 + f2b;

    const float rw = alpha * q1.w + beta * q2.w;
    const float rx = alpha * q1.x + beta * q2.x;
    const float ry = alpha * q1.y + beta * q2.y;
    const float rz = alpha * q1.z + beta * q2.z;

    // Brings the result back to unit length, first order.
    const float k = 1.5f - 0.5f * (rw * rw + rx * rx + ry * ry + rz * rz);
    dst->set(rx * k, ry * k, rz * k, rw * k);
}

Quaternion Quaternion::operator*(const Quaternion& q) const
{
    Quaternion result;
    multiply(*this, q, &result);
    return result;
}

Quaternion& Quaternion::operator*=(const Quaternion& q)
{
    multiply(q);
    return *this;
}

} // namespace kite
