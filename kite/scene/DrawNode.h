#pragma once

#include "kite/render/CustomCommand.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Color4F.h"
#include "kite/scene/DrawNodeVertices.h"
#include "kite/scene/Node.h"

namespace kite {

class PointArray;

// Collects vector shapes in its own space and draws them every frame until cleared: one draw call
// for all its triangles (dots, segments, polygons), one for its lines and one for its points.
// Round dots and segment ends are quads whose texture coordinate is the distance from the shape's
// centre line; the triangle program keeps only the fragments within 1 of it.
class DrawNode : public Node
{
public:
    static DrawNode* create();

    bool init() override;
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // Applies to the triangles only.
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    // Empties the three arrays; their memory stays.
    void clear();

    // ---- triangles ----
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Filled as a fan from the first point (with at least three points), then outlined with a band
    // of borderWidth on each side of every edge when the border is visible.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
    // Angles in radians.
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         float scaleX, float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);

    // ---- lines ----
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4,
                  const Color4F& color);
    void drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, const Color4F& color);
    void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                        unsigned int segments, const Color4F& color);
    void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                         const Vec2& destination, unsigned int segments, const Color4F& color);

    // ---- points (sizes in pixels) ----
    // An open line through the control points: tension 0 is the Catmull-Rom curve. A null or
    // empty array draws nothing.
    void drawCardinalSpline(PointArray* config, float tension, unsigned int segments,
                            const Color4F& color);
    void drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color);
    void drawPoint(const Vec2& position, float pointSize, const Color4F& color);
    void drawPoints(const Vec2* positions, unsigned int count, const Color4F& color);
    void drawPoints(const Vec2* positions, unsigned int count, float pointSize,
                    const Color4F& color);

    // Queues one command per non-empty array.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // What those commands run; each draws its whole array with one call.
    void onDraw(const Mat4& transform, uint32_t flags);
    void onDrawGLPoint(const Mat4& transform, uint32_t flags);
    void onDrawGLLine(const Mat4& transform, uint32_t flags);

    // Room for that many more vertices; false (logged) when the memory cannot be had.
    bool ensureCapacity(int count);
    bool ensureCapacityGLPoint(int count);
    bool ensureCapacityGLLine(int count);

protected:
    DrawNode() = default;

    using OnDraw = void (DrawNode::*)(const Mat4&, uint32_t);
    void queue(CustomCommand& command, const DrawNodeVertices& vertices, OnDraw onDrawArray,
               Renderer* renderer, const Mat4& transform, uint32_t flags);

    DrawNodeVertices _triangles;
    DrawNodeVertices _points;
    DrawNodeVertices _lines;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    CustomCommand _triangleCommand;
    CustomCommand _pointCommand;
    CustomCommand _lineCommand;
};

} // namespace kite
