#include "kite/runtime/VertexLine.h"

#include <cmath>

namespace kite {

namespace {

// The left perpendicular of (x, y).
Vec2 leftPerpendicular(const Vec2& v)
{
    return Vec2(-v.y, v.x);
}

// Below this angle between the two segments a joint takes the perpendicular of their mean direction;
// up to the second it takes the mean direction itself; beyond, the line is nearly straight.
constexpr float SHARP_JOINT = 1.2217305f; // 70 degrees
constexpr float STRAIGHT_JOINT = 2.9670596f; // 170 degrees

Vec2 jointDirection(const Vec2* points, uint32_t i, uint32_t n)
{
    const Vec2& p1 = points[i];
    if (i == 0)
    {
        return leftPerpendicular((p1 - points[1]).getNormalized());
    }
    if (i == n - 1)
    {
        return leftPerpendicular((points[n - 2] - p1).getNormalized());
    }
    const Vec2& p0 = points[i - 1];
    const Vec2& p2 = points[i + 1];
    const Vec2 u = (p2 - p1).getNormalized();
    const Vec2 v = (p0 - p1).getNormalized();
    // Should rounding push the cosine past +-1, acos gives NaN, which fails both tests below and so
    // takes the nearly-straight branch.
    const float angle = std::acos(u.dot(v));
    if (angle < SHARP_JOINT)
    {
        return leftPerpendicular(((u + v) * 0.5f).getNormalized());
    }
    if (angle < STRAIGHT_JOINT)
    {
        return ((u + v) * 0.5f).getNormalized();
    }
    return leftPerpendicular((p2 - p0).getNormalized());
}

} // namespace

bool vertexLineIntersect(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                         float dy, float* t)
{
    if ((ax == bx && ay == by) || (cx == dx && cy == dy))
    {
        return false;
    }

    // Move the first line onto the positive x axis, starting at the origin.
    const float bxRel = bx - ax;
    const float byRel = by - ay;
    const float length = std::sqrt(bxRel * bxRel + byRel * byRel);
    const float cosA = bxRel / length;
    const float sinA = byRel / length;

    const float cxRel = cx - ax;
    const float cyRel = cy - ay;
    const float dxRel = dx - ax;
    const float dyRel = dy - ay;
    const float c1x = cxRel * cosA + cyRel * sinA;
    const float c1y = cyRel * cosA - cxRel * sinA;
    const float d1x = dxRel * cosA + dyRel * sinA;
    const float d1y = dyRel * cosA - dxRel * sinA;

    if (c1y == d1y)
    {
        return false;
    }
    *t = (d1x + (c1x - d1x) * d1y / (d1y - c1y)) / length;
    return true;
}

void vertexLineToPolygon(const Vec2* points, float stroke, Vec2* vertices, uint32_t offset,
                         uint32_t count)
{
    const uint32_t n = offset + count;
    if (n <= 1)
    {
        return;
    }

    const float halfStroke = stroke * 0.5f;
    for (uint32_t i = offset; i < n; ++i)
    {
        const Vec2 perp = jointDirection(points, i, n) * halfStroke;
        vertices[2 * i] = points[i] + perp;
        vertices[2 * i + 1] = points[i] - perp;
    }

    // Untwist: each pair must cross the previous one when joined diagonally; otherwise swap it.
    for (uint32_t i = offset == 0 ? 0 : offset - 1; i + 1 < n; ++i)
    {
        const Vec2 q1 = vertices[2 * i];
        const Vec2 q2 = vertices[2 * i + 1];
        const Vec2 q3 = vertices[2 * i + 2];
        const Vec2 q4 = vertices[2 * i + 3];
        float s = 0.0f;
        const bool crosses =
            vertexLineIntersect(q1.x, q1.y, q4.x, q4.y, q2.x, q2.y, q3.x, q3.y, &s);
        if (!crosses || s < 0.0f || s > 1.0f)
        {
            vertices[2 * i + 2] = q4;
            vertices[2 * i + 3] = q3;
        }
    }
}

} // namespace kite
