#pragma once

#include "kite/runtime/Color4F.h"
#include "kite/runtime/Vec2.h"

namespace kite {

class PointArray;

// Points, lines and shapes drawn at once in one colour, without nodes or render commands: for the
// code of a custom command while the renderer runs, under the model-view matrix on top of the frame
// loop's stack. The colour and point size are shared by every caller. Each drawing call adds one
// draw call and its vertices to the renderer's statistics. Segment counts above kMaxSegments are
// refused with a log line.
namespace DrawPrimitives {

constexpr unsigned int kMaxSegments = 65536;

// Forgets the program; the next drawing call fetches it again. The Director calls it on reset.
void free();

void drawPoint(const Vec2& point);
void drawPoints(const Vec2* points, unsigned int numberOfPoints);
void drawLine(const Vec2& origin, const Vec2& destination);
void drawRect(const Vec2& origin, const Vec2& destination);
// In the given colour, leaving the current one as it was.
void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
// A closed polygon joins its last point to its first.
void drawPoly(const Vec2* vertices, unsigned int numOfVertices, bool closePolygon);
void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
// Angles in radians.
void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                bool drawLineToCenter, float scaleX, float scaleY);
void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                bool drawLineToCenter);
void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                     float scaleX, float scaleY);
void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments);
void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                    unsigned int segments);
void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                     const Vec2& destination, unsigned int segments);
// A null or empty array draws nothing.
void drawCardinalSpline(PointArray* config, float tension, unsigned int segments);
void drawCatmullRom(PointArray* points, unsigned int segments);

void drawColor4F(float r, float g, float b, float a);
void drawColor4B(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
// In points: the size in pixels follows the content scale factor.
void setPointSize(float pointSize);

} // namespace DrawPrimitives
} // namespace kite
