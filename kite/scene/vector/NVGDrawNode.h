#pragma once

#include "kite/scene/vector/NVGNode.h"
#include "kite/render/CustomCommand.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Vec2.h"

#include <vector>

namespace kite::extension {

// One anti-aliased vector shape at a time (points, a polyline or polygon, rectangles, a circle, a
// Bezier curve or an arc) with a stroke and an optional fill. Every drawing call replaces the
// shape; the node draws it every frame until the next call or clear. Points and rectangle origins
// are in node space and follow the node's position and scale; radii, rectangle sizes and the line
// width are in points whatever the scale.
class NVGDrawNode : public NVGNode
{
public:
    enum class Shape
    {
        NONE = 0,
        POINTS = 1,
        POLY = 2,
        RECTS = 3,
        CIRCLE = 4,
        BEZIER = 5,
        ARC = 6,
    };

    static NVGDrawNode* create();

    void drawPoint(const Vec2& position, const Color4F& color);
    void drawPoints(const Vec2* positions, unsigned int numberOfPoints, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Keeps the fill flag as it was.
    void drawPolygon(const Vec2* points, unsigned int numberOfPoints, bool closedPolygon,
                     const Color4F& color);
    // A count of 0 or less stores no points.
    void drawSolidPolygon(const Vec2* points, int numberOfPoints, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // The first and third corners are taken as opposite corners.
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4,
                  const Color4F& color);
    // Replaces the rectangles only: the points stay.
    void drawRect(const Rect& rect, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Angle, segments and the line to the centre are accepted and not used: the circle is smooth.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, const Color4F& color);
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, const Color4F& color);
    void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                        const Color4F& color);
    void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                         const Vec2& destination, const Color4F& color);
    // Angles in degrees; direction 2 is clockwise, anything else counter-clockwise.
    void drawArc(const Vec2& center, float radius, float startAngle, float endAngle, int direction,
                 const Color4F& color);

    void setColor(const Color4F& color) { _strokeColor = color; }
    void setLineColor(const Color4F& color) { _strokeColor = color; }
    void setFillColor(const Color4F& color) { _fillColor = color; }
    void setFill(bool fill) { _fill = fill; }
    // 0 or less keeps the vector layer's own width.
    void setLineWidth(float width) { _lineWidth = width; }
    void setRadius(float radius) { _radius = radius; }
    // The alpha of both the stroke and the fill colour.
    void setOpacityf(float opacity);
    void addPoint(const Vec2& point) { _points.push_back(point); }
    void setPoints(const Vec2* points, unsigned int numberOfPoints);
    // No shape, an opaque black stroke and no fill colour.
    void clear();

    Shape getShape() const { return _shape; }
    const std::vector<Vec2>& getPoints() const { return _points; }
    const std::vector<Rect>& getRects() const { return _rects; }
    const Color4F& getStrokeColor() const { return _strokeColor; }
    const Color4F& getFillColor() const { return _fillColor; }
    bool isFill() const { return _fill; }
    bool isClosed() const { return _closed; }
    float getRadius() const { return _radius; }
    float getLineWidth() const { return _lineWidth; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    // What the renderer runs: the shape, placed in the visible area, through the shared context.
    void onDraw();
    void tracePath(NVGcontext* ctx, float visibleHeight);
    void setShape(Shape shape, const Vec2* points, std::size_t count);

    CustomCommand _command;
    Shape _shape = Shape::NONE;
    std::vector<Vec2> _points;
    Color4F _strokeColor{0, 0, 0, 255};
    Color4F _fillColor{0, 0, 0, -1};
    float _radius = 0;
    float _startAngle = 0;
    float _endAngle = 0;
    float _direction = 0;
    float _lineWidth = 0;
    std::vector<Rect> _rects;
    bool _fill = false;
    bool _closed = false;
};

} // namespace kite::extension
