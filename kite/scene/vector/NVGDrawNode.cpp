/*
 * Keeps one shape, its colours and its line settings, and paints them through a shared vector
 * context. The shape methods only store data, and a new shape replaces the last one. Each visit
 * queues a command; when the renderer runs it, onDraw opens a vector frame the size of the view,
 * traces the shape in world coordinates, fills and strokes it, and closes the frame. A fill alpha
 * of -1 means that nothing is filled.
 */
#include "kite/scene/vector/NVGDrawNode.h"

#include "kite/scene/vector/NVG.h"
#include "kite/platform/GLView.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/platform/GLViewHolder.h"

#include <cmath>
#include <new>

namespace kite::extension {

namespace {

NVGcolor toNVG(const Color4F& color)
{
    return nvgRGBAf(color.r, color.g, color.b, color.a);
}

float degreesToRadians(float degrees)
{
    return degrees / 180.0f * static_cast<float>(M_PI);
}

} // namespace

// The node is returned autoreleased, so a caller that wants to keep it must retain it or add it to
// a parent. If init fails, it is deleted and null is returned.
NVGDrawNode* NVGDrawNode::create()
{
    auto* node = new (std::nothrow) NVGDrawNode();
    if (node && node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Copies the points, so callers may pass local arrays or the address of a parameter. A null
// pointer is fine only with a count of 0.
void NVGDrawNode::setShape(Shape shape, const Vec2* points, std::size_t count)
{
    _shape = shape;
    _points.assign(points, points + count);
}

void NVGDrawNode::drawPoint(const Vec2& position, const Color4F& color)
{
    drawPoints(&position, 1, color);
}

void NVGDrawNode::drawPoints(const Vec2* positions, unsigned int numberOfPoints,
                             const Color4F& color)
{
    setShape(Shape::POINTS, positions, positions ? numberOfPoints : 0);
    _radius = 1;
    _strokeColor = color;
    _fillColor.a = -1;
}

void NVGDrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 points[] = {origin, destination};
    setShape(Shape::POLY, points, 2);
    _strokeColor = color;
    _fillColor.a = -1;
}

void NVGDrawNode::drawPolygon(const Vec2* points, unsigned int numberOfPoints, bool closedPolygon,
                              const Color4F& color)
{
    setShape(Shape::POLY, points, points ? numberOfPoints : 0);
    _radius = 1;
    _strokeColor = color;
    _closed = closedPolygon;
}

void NVGDrawNode::drawSolidPolygon(const Vec2* points, int numberOfPoints, const Color4F& color)
{
    // The count is signed here: without the check, -1 would turn into a huge std::size_t.
    setShape(Shape::POLY, points, points && numberOfPoints > 0 ? numberOfPoints : 0);
    _fillColor = color;
    _fill = true;
    _closed = true;
}

void NVGDrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    // Rectangles are traced from _rects, so points left by an earlier shape are dropped.
    _points.clear();
    drawRect(Rect(origin, Size(destination.x - origin.x, destination.y - origin.y)), color);
}

// Only the first and third corners are used, as opposite ends of an axis-aligned rectangle.
void NVGDrawNode::drawRect(const Vec2& p1, const Vec2&, const Vec2& p3, const Vec2&,
                           const Color4F& color)
{
    drawRect(p1, p3, color);
}

void NVGDrawNode::drawRect(const Rect& rect, const Color4F& color)
{
    _shape = Shape::RECTS;
    // Replaces the list with this one rectangle. From (10, 20) to (40, 60) the two-corner overload
    // passes origin (10, 20) and size 30 by 40.
    _rects.assign(1, rect);
    _strokeColor = color;
}

void NVGDrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    _points.clear();
    _shape = Shape::RECTS;
    _rects.assign(1, Rect(origin, Size(destination.x - origin.x, destination.y - origin.y)));
    _fillColor = color;
    _fill = true;
}

// The unnamed float, count and flag have no effect on the circle.
void NVGDrawNode::drawCircle(const Vec2& center, float radius, float, unsigned int, bool,
                             const Color4F& color)
{
    drawCircle(center, radius, color);
}

void NVGDrawNode::drawCircle(const Vec2& center, float radius, const Color4F& color)
{
    setShape(Shape::CIRCLE, &center, 1);
    _radius = radius;
    _strokeColor = color;
    _fillColor.a = -1;
}

void NVGDrawNode::drawDot(const Vec2& center, float radius, const Color4F& color)
{
    // Must come first: drawCircle sets the fill alpha to -1, which would undo the fill colour set
    // below.
    drawCircle(center, radius, color);
    _fillColor = color;
    _fill = true;
}

void NVGDrawNode::drawSolidCircle(const Vec2& center, float radius, const Color4F& color)
{
    drawDot(center, radius, color);
}

void NVGDrawNode::drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                                 const Color4F& color)
{
    // The number of points tells the curves apart later: three make a quadratic, four a cubic.
    const Vec2 points[] = {origin, control, destination};
    setShape(Shape::BEZIER, points, 3);
    _strokeColor = color;
    _fillColor.a = -1;
}

void NVGDrawNode::drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                                  const Vec2& destination, const Color4F& color)
{
    const Vec2 points[] = {origin, control1, control2, destination};
    setShape(Shape::BEZIER, points, 4);
    _strokeColor = color;
    _fillColor.a = -1;
}

void NVGDrawNode::drawArc(const Vec2& center, float radius, float startAngle, float endAngle,
                          int direction, const Color4F& color)
{
    setShape(Shape::ARC, &center, 1);
    _radius = radius;
    // Angles come in degrees and are stored in radians, as nvgArc takes them: 90 becomes about
    // 1.571.
    _startAngle = degreesToRadians(startAngle);
    _endAngle = degreesToRadians(endAngle);
    // Any direction other than NVG_CW counts as counter-clockwise, the value 1.
    _direction = direction == NVG_CW ? 2.0f : 1.0f;
    _strokeColor = color;
}

// Replaces both alphas instead of scaling them. An opacity of 0 or more also lifts the -1 mark
// from the fill colour, after which _fill alone decides whether the shape is filled.
void NVGDrawNode::setOpacityf(float opacity)
{
    _strokeColor.a = opacity;
    _fillColor.a = opacity;
}

void NVGDrawNode::setPoints(const Vec2* points, unsigned int numberOfPoints)
{
    // Swaps the points but keeps the shape kind, so the new count must suit that kind. A null
    // pointer empties the list, whatever the count.
    _points.assign(points, points ? points + numberOfPoints : points);
}

void NVGDrawNode::clear()
{
    _points.clear();
    _rects.clear();
    _shape = Shape::NONE;
    _strokeColor = Color4F(0, 0, 0, 255);
    _fillColor.a = -1;
}

// The transform passed in is not used; tracePath asks the node for its own. The callback holds a
// plain this pointer and the command is a member, so the node must live until the renderer has run
// it.
void NVGDrawNode::draw(Renderer* renderer, const Mat4&, uint32_t)
{
    _command.init(_globalZOrder);
    _command.func = [this] { onDraw(); };
    renderer->addCommand(&_command);
}

// Adds the stored shape to the context's current path without painting it. Only positions go
// through the node's transform; radii and rectangle sizes are used as given.
void NVGDrawNode::tracePath(NVGcontext* ctx, float visibleHeight)
{
    // World space once for every point, with y from the top.
    const Mat4 toWorld = getNodeToWorldTransform();
    const auto toFrame = [&](const Vec2& point) {
        const Vec2 world = PointApplyTransform(point, toWorld);
        // World y points up and frame y points down: with a visible height of 640, y 100 becomes
        // 540.
        return Vec2(world.x, visibleHeight - world.y);
    };
    std::vector<Vec2> frame;
    frame.reserve(_points.size());
    for (const Vec2& point : _points)
        frame.push_back(toFrame(point));
    switch (_shape)
    {
    case Shape::POINTS:
        // Points are small discs, whatever the radius says.
        for (const Vec2& point : frame)
            nvgCircle(ctx, point.x, point.y, 1.0f);
        break;
    case Shape::POLY:
        // A single point makes no line, so nothing is added to the path.
        if (frame.size() < 2)
            break;
        nvgMoveTo(ctx, frame[0].x, frame[0].y);
        for (std::size_t i = 1; i < frame.size(); ++i)
            nvgLineTo(ctx, frame[i].x, frame[i].y);
        if (_closed)
            nvgClosePath(ctx);
        break;
    case Shape::RECTS:
        for (const Rect& rect : _rects)
        {
            const Vec2 origin = toFrame(rect.origin);
            // The stored origin is the lower left corner, while nvgRect wants the top one. With
            // height 640, a rectangle at y 100 and 50 high has its origin at 540 and its top at
            // 490.
            nvgRect(ctx, origin.x, origin.y - rect.size.height, rect.size.width, rect.size.height);
        }
        break;
    case Shape::CIRCLE:
        for (const Vec2& point : frame)
            nvgCircle(ctx, point.x, point.y, _radius);
        break;
    case Shape::BEZIER:
        // setPoints can leave any number of points here; counts other than three and four trace
        // nothing, which also keeps the indexing below in range.
        if (frame.size() != 3 && frame.size() != 4)
            break;
        nvgMoveTo(ctx, frame[0].x, frame[0].y);
        if (frame.size() == 3)
            nvgQuadTo(ctx, frame[1].x, frame[1].y, frame[2].x, frame[2].y);
        else
            nvgBezierTo(ctx, frame[1].x, frame[1].y, frame[2].x, frame[2].y, frame[3].x,
                        frame[3].y);
        break;
    case Shape::ARC:
        if (!frame.empty())
            nvgArc(ctx, frame[0].x, frame[0].y, _radius, _startAngle, _endAngle,
                   static_cast<int>(_direction));
        break;
    case Shape::NONE:
        break;
    }
}

// Runs when the renderer reaches the queued command. Without a view or a context it returns before
// any drawing starts.
void NVGDrawNode::onDraw()
{
    GLView* view = _glViewHolder ? _glViewHolder->getOpenGLView() : nullptr;
    NVGcontext* ctx = getSharedContext();
    if (!view || !ctx)
        return;
    const Size visible = view->getVisibleSize();
    // The frame size is cut to whole units, so 480.6 gives 480. Starting the frame also resets
    // path and style, so nothing set by another user of the shared context carries over.
    nvgBeginFrame(ctx, static_cast<float>(static_cast<int>(visible.width)),
                  static_cast<float>(static_cast<int>(visible.height)), 1.0f);
    nvgBeginPath(ctx);
    tracePath(ctx, visible.height);
    // Filling needs both the flag and an alpha that is not negative. The fill is queued ahead of
    // the stroke.
    if (_fill && _fillColor.a >= 0)
    {
        nvgFillColor(ctx, toNVG(_fillColor));
        nvgFill(ctx);
    }
    // A line width of 0 or less leaves the width of 1 that nvgBeginFrame set.
    if (_lineWidth > 0)
        nvgStrokeWidth(ctx, _lineWidth);
    // With a negative stroke alpha the colour is not applied, but a positive line width still
    // strokes, in the opaque black set by nvgBeginFrame. With neither, there is no stroke.
    if (_strokeColor.a >= 0)
    {
        nvgStrokeColor(ctx, toNVG(_strokeColor));
        nvgStroke(ctx);
    }
    else if (_lineWidth > 0)
        nvgStroke(ctx);
    nvgEndFrame(ctx);
    // The vector layer drew with GL directly: the engine's state cache must not trust what it
    // remembers of the texture, the attribute arrays and the program.
    GLStateCache::bindTexture2D(0);
    GLStateCache::enableVertexAttribs(0);
    GLStateCache::useProgram(0);
}

} // namespace kite::extension
