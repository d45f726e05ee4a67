#pragma once

namespace kite {

// A 2D point or direction of single-precision floats: positions, anchors, offsets and touches.
class Vec2
{
public:
    float x;
    float y;

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 UNIT_X;
    static const Vec2 UNIT_Y;

    constexpr Vec2()
        : x(0.0f)
        , y(0.0f)
    {
    }
    constexpr Vec2(float xx, float yy)
        : x(xx)
        , y(yy)
    {
    }

    void set(float xx, float yy)
    {
        x = xx;
        y = yy;
    }

    void add(const Vec2& v);
    void subtract(const Vec2& v);
    void scale(float s);
    // A zero component becomes -0.
    void negate();
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    float length() const;
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& v) const;
    // Scales to unit length; a vector already of squared length 1, or shorter than the tolerance, is
    // left as it is (so a zero vector stays zero).
    void normalize();
    Vec2 getNormalized() const;
    // Fuzzy equality: each component differs by strictly less than FLT_EPSILON.
    bool equals(const Vec2& v) const;
    // The point rotated counter-clockwise by angle (radians) about pivot.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const;

    // Intersects the infinite line through a1 and a2 with the one through b1 and b2. On success s and t
    // (each optional) receive the parameters of the intersection along a and b: a1 + s (a2 - a1). False,
    // with s and t untouched, when a line is undefined (equal end points) or the lines are parallel.
    static bool isLineIntersect(const Vec2& a1, const Vec2& a2, const Vec2& b1, const Vec2& b2,
                                float* s = nullptr, float* t = nullptr);

    Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
    Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& v);
    Vec2& operator-=(const Vec2& v);
    Vec2& operator*=(float s);
    // Exact comparison; use equals for the fuzzy one.
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }
};

inline Vec2 operator*(float s, const Vec2& v)
{
    return v * s;
}

} // namespace kite
