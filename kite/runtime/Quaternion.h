#pragma once

#include "kite/runtime/Vec3.h"

namespace kite {

class Mat4;

// A rotation as (x, y, z, w): (x, y, z) is the vector part and w the scalar part.
class Quaternion
{
public:
    float x;
    float y;
    float z;
    float w;

    constexpr Quaternion()
        : x(0.0f)
        , y(0.0f)
        , z(0.0f)
        , w(1.0f)
    {
    }
    constexpr Quaternion(float xx, float yy, float zz, float ww)
        : x(xx)
        , y(yy)
        , z(zz)
        , w(ww)
    {
    }
    // The rotation by angle (radians) about axis.
    Quaternion(const Vec3& axis, float angle);

    // The constant (0, 0, 0, 1).
    static const Quaternion& identity();

    void set(float xx, float yy, float zz, float ww);
    void set(const Quaternion& q) { *this = q; }

    bool isZero() const;

    // The axis is normalised by the Vec3 rule before use.
    static void createFromAxisAngle(const Vec3& axis, float angle, Quaternion* dst);
    static void createFromRotationMatrix(const Mat4& m, Quaternion* dst);

    // this = this * q.
    void multiply(const Quaternion& q);
    // The Hamilton product q1 * q2.
    static void multiply(const Quaternion& q1, const Quaternion& q2, Quaternion* dst);

    // False, and the quaternion unchanged, when its squared norm is below the epsilon.
    bool inverse();
    Quaternion getInversed() const;
    void normalize();
    Quaternion getNormalized() const;

    // Component-wise blend, not normalised; t = 0 and t = 1 give the ends exactly.
    static void lerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst);
    // Spherical interpolation by a division-free approximation that also repairs small length errors
    // of its inputs.
    static void slerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst);

    Quaternion operator*(const Quaternion& q) const;
    Quaternion& operator*=(const Quaternion& q);
    bool operator==(const Quaternion& q) const
    {
        return x == q.x && y == q.y && z == q.z && w == q.w;
    }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }
};

} // namespace kite
