/*
 * Turns a flattened path into triangles for the renderer, each vertex carrying a distance from
 * which edge coverage is worked out. A fill becomes a fan per sub-path, a fringe one pixel wide
 * outside the edges and a box covering everything. A stroke becomes a strip of quads between pairs
 * of points on either side of the line. Repeated points are dropped first in both, because edge
 * normals need segments with a length.
 */
#include "kite/scene/vector/VectorTessellator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kite::extension {

namespace {

constexpr float kMiterLimit = 10;
// Without anti-aliasing every pixel a shape touches is covered fully.
constexpr float kNoFade = 1e9f;

using Vertex = VectorTessellator::Vertex;

float cross(const Vec2& a, const Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

// The points with repeats dropped, and the closing point when it repeats the first.
std::vector<Vec2> distinctPoints(const std::vector<Vec2>& points, bool closed)
{
    std::vector<Vec2> distinct;
    // The limit is on the squared length, so points within about 0.000001 units of the last one
    // kept count as repeats.
    for (const Vec2& point : points)
        if (distinct.empty() || (distinct.back() - point).lengthSquared() > 1e-12f)
            distinct.push_back(point);
    if (closed && distinct.size() > 1
        && (distinct.front() - distinct.back()).lengthSquared() <= 1e-12f)
        distinct.pop_back();
    return distinct;
}

// Positive when the outline turns from x towards y: (0,0), (1,0), (1,1), (0,1) gives 1, and the
// reverse order gives -1.
float signedArea(const std::vector<Vec2>& points)
{
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        area += cross(points[i], points[(i + 1) % points.size()]);
    return area / 2;
}

bool isConvex(const std::vector<Vec2>& points)
{
    int sign = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vec2 a = points[(i + 1) % n] - points[i];
        const Vec2 b = points[(i + 2) % n] - points[(i + 1) % n];
        const float turn = cross(a, b);
        // Nearly straight corners have no reliable sign, so they do not take part in the
        // comparison.
        if (std::fabs(turn) < 1e-9f)
            continue;
        const int turnSign = turn > 0 ? 1 : -1;
        if (sign != 0 && turnSign != sign)
            return false;
        sign = turnSign;
    }
    return true;
}

// The unit normal to the left of a segment's direction.
Vec2 leftNormal(const Vec2& from, const Vec2& to)
{
    // The two points must differ, or there is no direction to normalise. From (0,0) to (1,0) the
    // result is (0,1).
    Vec2 direction = to - from;
    direction.normalize();
    return Vec2(-direction.y, direction.x);
}

void addTriangle(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c)
{
    out.insert(out.end(), {a, b, c});
}

void addQuad(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c,
             const Vertex& d)
{
    addTriangle(out, a, b, c);
    addTriangle(out, a, c, d);
}

Vertex vertex(const Vec2& point, float distance)
{
    return Vertex{point.x, point.y, distance};
}

} // namespace

// A scale of 0 or less becomes 1, since both fill and stroke divide by it.
VectorTessellator::VectorTessellator(float pixelsPerUnit, bool antialias)
    : _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 1)
    , _antialias(antialias)
{
}

VectorTessellator::Fill VectorTessellator::fill(const VectorPath& path) const
{
    Fill result;
    const float fringeWidth = 1 / _pixelsPerUnit;
    Vec2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vec2 high(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
    int filledSubPaths = 0;
    bool allConvex = true;
    for (const VectorPath::SubPath& subPath : path.getSubPaths())
    {
        // A fill treats each sub-path as closed, whatever its flag says.
        const std::vector<Vec2> points = distinctPoints(subPath.points, true);
        if (points.size() < 3)
            continue;
        ++filledSubPaths;
        allConvex = allConvex && isConvex(points);
        // Five points give three triangles, all sharing the first point. On a concave outline some
        // stick out of the shape, but they turn the other way and cancel in the renderer's winding
        // count.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            addTriangle(result.inside, vertex(points[0], 0), vertex(points[i], 0),
                        vertex(points[i + 1], 0));
        for (const Vec2& point : points)
        {
            low = Vec2(std::min(low.x, point.x), std::min(low.y, point.y));
            high = Vec2(std::max(high.x, point.x), std::max(high.y, point.y));
        }
        if (!_antialias)
            continue;
        // Outward is to the right of the edges of a path turning left, and the other way round.
        const float outward = signedArea(points) > 0 ? -1.0f : 1.0f;
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            const Vec2& a = points[i];
            const Vec2& b = points[(i + 1) % n];
            const Vec2& c = points[(i + 2) % n];
            // The fringe is one pixel wide: 0.5 units at 2 pixels per unit. For the square with
            // area 1 above, the edge from (0,0) to (1,0) has left normal (0,1), and the factor -1
            // points it outside.
            const Vec2 edgeNormal = leftNormal(a, b) * (outward * fringeWidth);
            addQuad(result.fringe, vertex(a, 0), vertex(b, 0), vertex(b + edgeNormal, 1),
                    vertex(a + edgeNormal, 1));
            // The wedge between this edge's fringe and the next one's.
            const Vec2 nextNormal = leftNormal(b, c) * (outward * fringeWidth);
            addTriangle(result.fringe, vertex(b, 0), vertex(b + edgeNormal, 1),
                        vertex(b + nextNormal, 1));
        }
    }
    // Two convex sub-paths may overlap or cut a hole, so only a lone one can skip the stencil.
    result.convex = filledSubPaths == 1 && allConvex;
    if (filledSubPaths > 0)
    {
        low = low - Vec2(fringeWidth, fringeWidth);
        high = high + Vec2(fringeWidth, fringeWidth);
        addQuad(result.cover, vertex(low, 0), vertex(Vec2(high.x, low.y), 0), vertex(high, 0),
                vertex(Vec2(low.x, high.y), 0));
    }
    return result;
}

VectorTessellator::Stroke VectorTessellator::stroke(const VectorPath& path, float width) const
{
    Stroke result;
    const float halfWidth = std::max(width, 0.0f) / 2;
    // Anti-aliased strokes reach half a pixel further out on each side, fading over a pixel.
    const float extra = _antialias ? 0.5f / _pixelsPerUnit : 0;
    // Width 2 at 2 pixels per unit gives a reach of 1.25 units, so the edge distance and fade are
    // both 2.5 pixels. Coverage is full up to 1.5 pixels from the centre line, 0.5 at the nominal
    // edge of 2 and 0 at 2.5.
    const float reach = halfWidth + extra;
    const float edgeDistance = reach * _pixelsPerUnit;
    result.fade = _antialias ? edgeDistance : kNoFade;
    for (const VectorPath::SubPath& subPath : path.getSubPaths())
    {
        const std::vector<Vec2> points = distinctPoints(subPath.points, subPath.closed);
        const std::size_t n = points.size();
        if (n < 2)
            continue;
        // Two points cannot enclose anything, so they are stroked as an open line.
        const bool closed = subPath.closed && n > 2;
        // Offsets across the stroke at every point: one for a miter (or an end), two for a bevel.
        std::vector<Vertex> pairs;
        // The left side always comes first, so neighbouring pairs join side to side, and the
        // distance passes through 0 on the centre line.
        const auto addPair = [&](const Vec2& point, const Vec2& offset) {
            pairs.push_back(vertex(point + offset, edgeDistance));
            pairs.push_back(vertex(point - offset, -edgeDistance));
        };
        for (std::size_t i = 0; i < n; ++i)
        {
            const bool hasIn = closed || i > 0;
            const bool hasOut = closed || i + 1 < n;
            const Vec2& point = points[i];
            // Adding n before subtracting keeps the unsigned index from wrapping: for i = 0 and n
            // = 4 it is 3.
            const Vec2 inNormal = hasIn ? leftNormal(points[(i + n - 1) % n], point) : Vec2::ZERO;
            const Vec2 outNormal = hasOut ? leftNormal(point, points[(i + 1) % n]) : Vec2::ZERO;
            if (!hasIn || !hasOut)
            {
                addPair(point, (hasIn ? inNormal : outNormal) * reach);
                continue;
            }
            Vec2 miter = inNormal + outNormal;
            const float miterLength = miter.length();
            // This is the cosine of half the turn. At a right angle it is about 0.707, so the
            // miter reaches 1.414 times as far as a plain offset. A full reversal makes the
            // normals cancel, and 0 selects the bevel.
            const float cosine = miterLength > 1e-6f ? miter.dot(inNormal) / miterLength : 0;
            if (cosine > 1 / kMiterLimit)
            {
                miter.normalize();
                addPair(point, miter * (reach / cosine));
            }
            else
            {
                // Both pairs sit at the same point, and the quad later built between them fills
                // the corner.
                addPair(point, inNormal * reach);
                addPair(point, outNormal * reach);
            }
        }
        // Repeating the first pair makes the loop below join the last point to the first.
        if (closed)
            pairs.insert(pairs.end(), {pairs[0], pairs[1]});
        // Each step moves on by one pair, so three pairs give two quads.
        for (std::size_t i = 0; i + 3 < pairs.size(); i += 2)
            addQuad(result.triangles, pairs[i], pairs[i + 2], pairs[i + 3], pairs[i + 1]);
    }
    return result;
}

} // namespace kite::extension
