/*
 * Turns shapes into vertices held in three arrays, for triangles, lines and points, and replays
 * those arrays through render commands. The shape methods end in a few writers that reserve room
 * before they append, so a write that finds no memory adds nothing rather than half a shape.
 * draw() only queues commands; the GL work happens later, when a command calls onDraw,
 * onDrawGLPoint or onDrawGLLine. Shapes stay from frame to frame, so code that redraws them each
 * frame has to call clear() first or they pile up. init() must run before the first draw, because
 * it creates the GL buffers.
 */
#include "kite/scene/DrawNode.h"

#include "kite/scene/CurvePoints.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Configuration.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kite {

namespace {

// Turns the vector a quarter turn counter-clockwise with y up: (1, 0) becomes (0, 1). The length
// is kept, so callers normalize where they need a unit normal.
Vec2 perp(const Vec2& v)
{
    return Vec2(-v.y, v.x);
}

// With the default texture coordinate the distance from the centre line is 0 at every corner, so
// plain fills pass the triangle program's distance test everywhere.
V2F_C4B_T2F vertex(const Vec2& position, const Color4B& color, const Vec2& tex = Vec2::ZERO)
{
    return V2F_C4B_T2F{position, color, Tex2F(tex.x, tex.y)};
}

} // namespace

// init() runs before autorelease(), so a node that fails is still in no pool and can be deleted
// directly.
DrawNode* DrawNode::create()
{
    auto* node = new DrawNode();
    if (!node->init())
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool DrawNode::init()
{
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName("ShaderPositionLengthTextureColor"));
    // Reserved before the GL objects are made, because createGLObjects sizes each buffer by the
    // capacity at that moment. The results can be ignored here: every shape reserves its own room
    // again before writing.
    ensureCapacity(512);
    ensureCapacityGLPoint(64);
    ensureCapacityGLLine(256);

    const bool useVertexArrayObjects = Configuration::getInstance()->supportsShareableVAO();
    _triangles.createGLObjects(useVertexArrayObjects);
    _lines.createGLObjects(useVertexArrayObjects);
    _points.createGLObjects(useVertexArrayObjects);
    return true;
}

// Only the counts drop to zero. draw() then queues nothing until a new shape is added, and that
// shape reuses the memory already reserved.
void DrawNode::clear()
{
    _triangles.clear();
    _lines.clear();
    _points.clear();
}

bool DrawNode::ensureCapacity(int count)
{
    return _triangles.reserve(count);
}

bool DrawNode::ensureCapacityGLPoint(int count)
{
    return _points.reserve(count);
}

bool DrawNode::ensureCapacityGLLine(int count)
{
    return _lines.reserve(count);
}

// ---- drawing ---------------------------------------------------------------------------------

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // Triangles are queued first, then points, then lines, all with the node's one global z order.
    // The order in which shapes were added therefore counts only within the same array.
    queue(_triangleCommand, _triangles, &DrawNode::onDraw, renderer, transform, flags);
    queue(_pointCommand, _points, &DrawNode::onDrawGLPoint, renderer, transform, flags);
    queue(_lineCommand, _lines, &DrawNode::onDrawGLLine, renderer, transform, flags);
}

// Shared by the three arrays. The command is a member because the renderer receives its address,
// and a local one would be gone once this method returns.
void DrawNode::queue(CustomCommand& command, const DrawNodeVertices& vertices, OnDraw onDrawArray,
                     Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // An empty array costs no command, no program switch and no counted batch.
    if (vertices.count() == 0)
        return;
    command.init(_globalZOrder, transform, flags);
    // The transform is copied into the closure, but the node and its array are reached by address,
    // so both must outlive the command. The vertex count is read when the command runs: shapes
    // added between draw() and that moment are drawn too.
    command.func = [this, &vertices, onDrawArray, renderer, transform, flags]() {
        (this->*onDrawArray)(transform, flags);
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(vertices.count());
    };
    renderer->addCommand(&command);
}

void DrawNode::onDraw(const Mat4& transform, uint32_t)
{
    GLProgram* program = getGLProgram();
    program->use();
    program->setUniformsForBuiltins(transform);
    // Blending is set for this array alone; the point and line callbacks draw with whatever blend
    // state is current.
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    _triangles.draw(GL_TRIANGLES);
}

void DrawNode::onDrawGLPoint(const Mat4& transform, uint32_t)
{
    // Points use their own program, fetched by name, and not the node's program state, so
    // replacing the node's program affects the triangles only.
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram("ShaderPositionColorTexAsPointsize");
    program->use();
    program->setUniformsForBuiltins(transform);
    _points.draw(GL_POINTS);
}

void DrawNode::onDrawGLLine(const Mat4& transform, uint32_t)
{
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram("ShaderPositionLengthTextureColor");
    program->use();
    program->setUniformsForBuiltins(transform);
    // Line width is context-wide GL state, so it is set again for each draw instead of relying on
    // an earlier value.
    gl::LineWidth(2.0f);
    _lines.draw(GL_LINES);
}

// ---- triangles -------------------------------------------------------------------------------

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    // Two triangles, six vertices. Reserving all of them up front means that the appends below
    // cannot run past the array.
    if (!_triangles.reserve(6))
        return;
    const Color4B c(color);
    // The corners carry texture coordinates of plus or minus 1, so the interpolated value is the
    // offset from the centre in units of the radius. For radius 5 the corner at (-5, -5) has
    // length 1.41 and is cut away, while the edge midpoint at (-5, 0) has length 1 and lies just
    // on the rim.
    const V2F_C4B_T2F a = vertex(Vec2(position.x - radius, position.y - radius), c, Vec2(-1, -1));
    const V2F_C4B_T2F b = vertex(Vec2(position.x - radius, position.y + radius), c, Vec2(-1, 1));
    const V2F_C4B_T2F d = vertex(Vec2(position.x + radius, position.y + radius), c, Vec2(1, 1));
    const V2F_C4B_T2F e = vertex(Vec2(position.x + radius, position.y - radius), c, Vec2(1, -1));
    // Both triangles share the diagonal from a to d, which leaves no gap between them.
    for (const V2F_C4B_T2F& corner : {a, b, d, a, d, e})
        _triangles.append(corner);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    // Three quads of six vertices each: a square cap at either end and the body between them.
    if (!_triangles.reserve(18))
        return;
    const Color4B c(color);
    const Vec2& a = from;
    const Vec2& b = to;
    // The unit normal of the segment. From (0, 0) to (10, 0) it is (0, 1), and t becomes (-1, 0).
    const Vec2 n = perp(b - a).getNormalized();
    // Points from `to` back towards `from`.
    const Vec2 t = perp(n);
    const Vec2 nw = n * radius;
    const Vec2 tw = t * radius;

    // The cap corners lie one radius beyond the end and one radius to the side, with texture
    // coordinates of length 1.41, so the distance test rounds them off. Continuing the example
    // with radius 2, p0 is (12, -2) with (1, -1) and p1 is (12, 2) with (1, 1).
    const V2F_C4B_T2F p0 = vertex(b - (nw + tw), c, -(n + t));
    const V2F_C4B_T2F p1 = vertex(b + (nw - tw), c, n - t);
    const V2F_C4B_T2F p2 = vertex(b - nw, c, -n);
    const V2F_C4B_T2F p3 = vertex(b + nw, c, n);
    // Along the body the coordinate runs only across the segment, from -n to n. Its length never
    // passes 1 there, so the body keeps its full width.
    const V2F_C4B_T2F p4 = vertex(a - nw, c, -n);
    const V2F_C4B_T2F p5 = vertex(a + nw, c, n);
    const V2F_C4B_T2F p6 = vertex(a - (nw - tw), c, t - n);
    const V2F_C4B_T2F p7 = vertex(a + (nw + tw), c, n + t);
    // The cap at `to`, the body, the cap at `from`.
    for (const V2F_C4B_T2F& corner :
         {p0, p1, p2, p3, p1, p2, p3, p4, p2, p3, p4, p5, p6, p4, p5, p6, p7, p5})
        _triangles.append(corner);
}

// Fill and border go into the triangle array after a single reservation, so the polygon is added
// whole or not at all. The fan covers exactly the polygon's area when the polygon is convex; with
// a concave one, triangles from the first point can reach outside it.
void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor)
{
    if (count <= 0)
        return;
    // Both conditions are needed: the solid shapes pass width 0 and a transparent border to get a
    // fill alone.
    const bool outline = borderColor.a > 0 && borderWidth > 0;
    // Exactly what is written below: a fan needs three points, a band six vertices per edge.
    const int fillVertices = count >= 3 ? 3 * (count - 2) : 0;
    // A bordered square needs 3 * 2 = 6 fill vertices and 6 * 4 = 24 for the band, 30 in all. The
    // sum is 64 bits wide so that it can be compared with the int limit before the cast.
    const long long needed = fillVertices + (outline ? 6LL * count : 0);
    // One or two points without a border give nothing to fill or outline.
    if (needed == 0)
        return;
    if (needed > INT32_MAX || !_triangles.reserve(static_cast<int>(needed)))
        return;

    const Color4B fill(fillColor);
    // A fan of count - 2 triangles: four points give (0, 1, 2) and (0, 2, 3).
    for (int i = 0; i + 2 < count; ++i)
    {
        _triangles.append(vertex(verts[0], fill));
        _triangles.append(vertex(verts[i + 1], fill));
        _triangles.append(vertex(verts[i + 2], fill));
    }
    if (!outline)
        return;

    struct Corner
    {
        Vec2 offset;
        Vec2 normal;
    };
    // The corners are worked out in a pass of their own because each edge needs the offsets at
    // both of its ends, the second of which belongs to the next corner.
    std::vector<Corner> corners(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // Adding count before the remainder keeps the index from going negative: for i = 0 of 4 it
        // gives 3, the last point.
        const Vec2& previous = verts[(i - 1 + count) % count];
        const Vec2& current = verts[i];
        const Vec2& next = verts[(i + 1) % count];
        const Vec2 na = perp(current - previous).getNormalized();
        const Vec2 nb = perp(next - current).getNormalized();
        // Scales the sum of the two edge normals so that the offset lands where the shifted edges
        // meet. On a straight run the normals are equal, the dot product is 1 and the factor 0.5
        // gives back the unit normal. At a right angle the dot product is 0, the factor is 1 and
        // the offset has length 1.41.
        const double factor = 1.0 / (static_cast<double>(na.dot(nb)) + 1.0);
        corners[static_cast<size_t>(i)] = {Vec2(static_cast<float>((na.x + nb.x) * factor),
                                                static_cast<float>((na.y + nb.y) * factor)),
                                           nb};
    }

    // A band straddling each edge, borderWidth on each side.
    const Color4B border(borderColor);
    for (int i = 0; i < count; ++i)
    {
        const int j = (i + 1) % count;
        // The side this normal faces depends on the winding of the points. The band reaches
        // equally far to both sides, so the outline comes out the same either way.
        const Vec2& ne = corners[static_cast<size_t>(i)].normal;
        const Vec2 offsetI = corners[static_cast<size_t>(i)].offset * borderWidth;
        const Vec2 offsetJ = corners[static_cast<size_t>(j)].offset * borderWidth;
        // Neighbouring edges use the same offset at their shared corner, so their quads meet
        // without a gap. The texture coordinate runs from -ne to ne across the band, and its
        // length stays within 1.
        const V2F_C4B_T2F inner0 = vertex(verts[i] - offsetI, border, -ne);
        const V2F_C4B_T2F inner1 = vertex(verts[j] - offsetJ, border, -ne);
        const V2F_C4B_T2F outer0 = vertex(verts[i] + offsetI, border, ne);
        const V2F_C4B_T2F outer1 = vertex(verts[j] + offsetJ, border, ne);
        for (const V2F_C4B_T2F& corner : {inner0, inner1, outer1, inner0, outer0, outer1})
            _triangles.append(corner);
    }
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color)
{
    if (!_triangles.reserve(3))
        return;
    const Color4B c(color);
    for (const Vec2& corner : {p1, p2, p3})
        _triangles.append(vertex(corner, c));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 corners[] = {origin, Vec2(destination.x, origin.y), destination,
                            Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, color, 0, Color4F(0, 0, 0, 0));
}

// The border arguments switch the outline off, so fewer than three points draw nothing.
void DrawNode::drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color)
{
    drawPolygon(points, static_cast<int>(count), color, 0, Color4F(0, 0, 0, 0));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               float scaleX, float scaleY, const Color4F& color)
{
    // Asks for `segments` points and no closing one, since the last triangle of the fan already
    // ends at the first point. 32 segments give 32 points, 30 triangles and 90 vertices.
    const std::vector<Vec2> rim =
        CurvePoints::rim(center, radius, angle, segments, segments, scaleX, scaleY);
    drawPolygon(rim.data(), static_cast<int>(rim.size()), color, 0, Color4F(0, 0, 0, 0));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color)
{
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

// ---- lines -----------------------------------------------------------------------------------

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    // The line array holds independent pairs, as GL_LINES reads them, so a joint between two lines
    // is stored twice.
    if (!_lines.reserve(2))
        return;
    const Color4B c(color);
    _lines.append(vertex(origin, c));
    _lines.append(vertex(destination, c));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    drawRect(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y),
             color);
}

// Four separate lines, each with its own reservation; the corners must come in order around the
// shape, or the sides cross.
void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4,
                        const Color4F& color)
{
    drawLine(p1, p2, color);
    drawLine(p2, p3, color);
    drawLine(p3, p4, color);
    drawLine(p4, p1, color);
}

void DrawNode::drawPoly(const Vec2* points, unsigned int count, bool closePolygon,
                        const Color4F& color)
{
    if (count == 0)
        return;
    // Four points make 3 lines and 6 vertices when open, 4 lines and 8 vertices when closed. A
    // single open point makes no line. The 1LL moves the arithmetic to 64 bits, so doubling the
    // number cannot wrap before it is checked.
    const long long lines = closePolygon ? count : count - 1LL;
    if (lines == 0 || 2 * lines > INT32_MAX || !_lines.reserve(static_cast<int>(2 * lines)))
        return;
    const Color4B c(color);
    for (unsigned int i = 0; i + 1 < count; ++i)
    {
        _lines.append(vertex(points[i], c));
        _lines.append(vertex(points[i + 1], c));
    }
    if (closePolygon)
    {
        _lines.append(vertex(points[count - 1], c));
        _lines.append(vertex(points[0], c));
    }
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color)
{
    // The last rim point lies a full turn on, on the first.
    std::vector<Vec2> points =
        CurvePoints::rim(center, radius, angle, segments, segments + 1, scaleX, scaleY);
    // The centre comes after the last rim point, so the closed outline runs from the rim to the
    // centre and back to the first rim point, drawing the radius at `angle`. Without it the
    // closing line has no length to speak of.
    if (drawLineToCenter)
        points.push_back(center);
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), true, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                              unsigned int segments, const Color4F& color)
{
    // The destination follows the sampled points, so 10 segments give 11 points and drawPoly
    // stores 10 lines, or 20 vertices. The outline stays open, as a closing line would join the
    // curve's two ends.
    const std::vector<Vec2> points =
        CurvePoints::quadBezier(origin, control, destination, segments);
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), false, color);
}

void DrawNode::drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                               const Vec2& destination, unsigned int segments, const Color4F& color)
{
    const std::vector<Vec2> points =
        CurvePoints::cubicBezier(origin, control1, control2, destination, segments);
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), false, color);
}

void DrawNode::drawCardinalSpline(PointArray* config, float tension, unsigned int segments,
                                  const Color4F& color)
{
    const std::vector<Vec2> points = CurvePoints::cardinalSpline(config, tension, segments);
    // A null or empty control array, or zero segments, arrives here as an empty list.
    if (points.empty())
        return;
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), false, color);
}

void DrawNode::drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color)
{
    drawCardinalSpline(points, 0.5f, segments, color);
}

// ---- points ----------------------------------------------------------------------------------

void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& color)
{
    drawPoints(&position, 1, pointSize, color);
}

void DrawNode::drawPoints(const Vec2* positions, unsigned int count, const Color4F& color)
{
    drawPoints(positions, count, 1.0f, color);
}

void DrawNode::drawPoints(const Vec2* positions, unsigned int count, float pointSize,
                          const Color4F& color)
{
    // reserve() takes an int, so a larger count is turned away before the cast.
    if (count == 0 || count > INT32_MAX || !_points.reserve(static_cast<int>(count)))
        return;
    const Color4B c(color);
    // The size travels in x of the texture coordinate. Each point thus keeps its own size, and
    // points of different sizes still share one array and one draw call.
    for (unsigned int i = 0; i < count; ++i)
        _points.append(vertex(positions[i], c, Vec2(pointSize, 0)));
}

} // namespace kite
