#pragma once

namespace kite {

// A 3D position, axis or direction of single-precision floats, laid out as three plain floats.
class Vec3
{
public:
    float x;
    float y;
    float z;

    static const Vec3 ZERO;
    static const Vec3 ONE;
    static const Vec3 UNIT_X;
    static const Vec3 UNIT_Y;
    static const Vec3 UNIT_Z;

    constexpr Vec3()
        : x(0.0f)
        , y(0.0f)
        , z(0.0f)
    {
    }
    constexpr Vec3(float xx, float yy, float zz)
        : x(xx)
        , y(yy)
        , z(zz)
    {
    }

    void set(float xx, float yy, float zz)
    {
        x = xx;
        y = yy;
        z = zz;
    }
    void set(const Vec3& v) { *this = v; }

    void add(const Vec3& v);
    void subtract(const Vec3& v);
    void scale(float s);
    void negate();
    // dst = a - b.
    static void subtract(const Vec3& a, const Vec3& b, Vec3* dst);

    float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    static float dot(const Vec3& a, const Vec3& b) { return a.dot(b); }
    // Replaces this vector with this x v.
    void cross(const Vec3& v);
    // dst = a x b; dst may be a or b.
    static void cross(const Vec3& a, const Vec3& b, Vec3* dst);

    float length() const;
    float lengthSquared() const { return x * x + y * y + z * z; }
    float distance(const Vec3& v) const;
    // Same rule as Vec2::normalize: unit and near-zero vectors are left unchanged.
    void normalize();
    Vec3 getNormalized() const;

    Vec3 operator+(const Vec3& v) const { return Vec3(x + v.x, y + v.y, z + v.z); }
    Vec3 operator-(const Vec3& v) const { return Vec3(x - v.x, y - v.y, z - v.z); }
    Vec3 operator-() const { return Vec3(-x, -y, -z); }
    Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
    Vec3 operator/(float s) const { return Vec3(x / s, y / s, z / s); }
    Vec3& operator+=(const Vec3& v);
    Vec3& operator-=(const Vec3& v);
    Vec3& operator*=(float s);
    bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vec3& v) const { return !(*this == v); }
};

inline Vec3 operator*(float s, const Vec3& v)
{
    return v * s;
}

} // namespace kite
