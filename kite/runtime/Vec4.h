#pragma once

namespace kite {

// A homogeneous point or a colour as four floats, laid out as four plain floats.
class Vec4
{
public:
    float x;
    float y;
    float z;
    float w;

    static const Vec4 ZERO;
    static const Vec4 ONE;

    constexpr Vec4()
        : x(0.0f)
        , y(0.0f)
        , z(0.0f)
        , w(0.0f)
    {
    }
    constexpr Vec4(float xx, float yy, float zz, float ww)
        : x(xx)
        , y(yy)
        , z(zz)
        , w(ww)
    {
    }

    void set(float xx, float yy, float zz, float ww)
    {
        x = xx;
        y = yy;
        z = zz;
        w = ww;
    }

    void add(const Vec4& v);
    void subtract(const Vec4& v);
    void scale(float s);
    // Per component: raised to min, then lowered to max (so max wins where min exceeds it).
    void clamp(const Vec4& min, const Vec4& max);

    Vec4 operator+(const Vec4& v) const { return Vec4(x + v.x, y + v.y, z + v.z, w + v.w); }
    Vec4 operator-(const Vec4& v) const { return Vec4(x - v.x, y - v.y, z - v.z, w - v.w); }
    Vec4 operator*(float s) const { return Vec4(x * s, y * s, z * s, w * s); }
    bool operator==(const Vec4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vec4& v) const { return !(*this == v); }
};

} // namespace kite
