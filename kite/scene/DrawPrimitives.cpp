/*
 * Draws shapes at once with GL calls, in one flat color, without queuing or keeping any vertices.
 * Most shapes are sampled or laid out as points and handed to drawArray, which sets up the
 * program, uniforms and vertex pointer and then draws. Color, point size and the program live in
 * one shared state, so a color or size set once applies to later calls until it is changed. The
 * program is fetched by the first draw that needs it and let go by free(), after which the next
 * draw fetches it again.
 */
#include "kite/scene/DrawPrimitives.h"

#include "kite/platform/GL.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Log.h"
#include "kite/scene/CurvePoints.h"

#include <vector>

namespace kite::DrawPrimitives {

namespace {

// Until a caller sets them, drawing is opaque white with point size 1. The two locations belong to
// the held program and are replaced or reset together with it.
struct State
{
    GLProgram* shader = nullptr;
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    Color4F color{1, 1, 1, 1};
    float pointSize = 1;
};

// The static local is built on first use, so drawing does not depend on the start-up order of
// globals.
State& state()
{
    static State shared;
    return shared;
}

// The program, fetched and retained on first use after start or free.
GLProgram* shader()
{
    State& s = state();
    if (!s.shader)
    {
        // A failed lookup stores null, so the next draw tries again. The reference taken below
        // keeps the program alive for as long as this state points to it.
        s.shader = GLProgramCache::getInstance()->getGLProgram("ShaderPosition_uColor");
        if (!s.shader)
            return nullptr;
        s.shader->retain();
        s.colorLocation = s.shader->getUniformLocation("u_color");
        s.pointSizeLocation = s.shader->getUniformLocation("u_pointSize");
    }
    return s.shader;
}

// Runs before sampling, so an oversized request is logged and dropped before any memory is set
// aside for its points.
bool acceptsSegments(unsigned int segments, const char* function)
{
    if (segments <= kMaxSegments)
        return true;
    log("DrawPrimitives::%s: refused %u segments (at most %u)", function, segments, kMaxSegments);
    return false;
}

// Draws straight from the caller's memory, which has to stay valid only until this returns,
// because GL reads client arrays during the draw call. Without a program, points or a renderer it
// draws nothing.
void drawArray(GLenum mode, const Vec2* points, unsigned int count, const Color4F& color)
{
    GLProgram* program = shader();
    if (!program || !points || count == 0)
        return;
    // Called with no renderer handed down: draws with the window's, at its model-view stack's top.
    Renderer* renderer = Renderer::windowRendererFor("DrawPrimitives");
    if (!renderer)
        return;
    const State& s = state();
    GLStateCache::enableVertexAttribs(1u << GLProgram::VERTEX_ATTRIB_POSITION);
    // The program must be current before its uniforms are set, since GL writes uniforms to the
    // program in use.
    program->use();
    program->setUniformsForBuiltins(*renderer,
                                    renderer->getMatrixStack().get(MatrixStackType::MODELVIEW));
    program->setUniformLocationWith4f(s.colorLocation, color.r, color.g, color.b, color.a);
    if (mode == GL_POINTS)
        program->setUniformLocationWith1f(s.pointSizeLocation, s.pointSize);
    // With a buffer bound, GL would take `points` as an offset into that buffer and not as an
    // address. The stride of 0 means that the points lie tightly packed, two floats each.
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, points);
    gl::DrawArrays(mode, 0, GLsizei(count));
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(count);
}

void drawStrip(const std::vector<Vec2>& points)
{
    drawArray(GL_LINE_STRIP, points.data(), unsigned(points.size()), state().color);
}

} // namespace

// Drops the reference and forgets the locations, which would mean nothing for another program. The
// color and point size stay as they were set.
void free()
{
    State& s = state();
    if (s.shader)
        s.shader->release();
    s.shader = nullptr;
    s.colorLocation = -1;
    s.pointSizeLocation = -1;
}

void drawPoint(const Vec2& point)
{
    drawArray(GL_POINTS, &point, 1, state().color);
}

void drawPoints(const Vec2* points, unsigned int numberOfPoints)
{
    drawArray(GL_POINTS, points, numberOfPoints, state().color);
}

void drawLine(const Vec2& origin, const Vec2& destination)
{
    const Vec2 line[2] = {origin, destination};
    drawArray(GL_LINES, line, 2, state().color);
}

// Four single-line draws, so one rectangle counts as four batches.
void drawRect(const Vec2& origin, const Vec2& destination)
{
    drawLine(origin, Vec2(destination.x, origin.y));
    drawLine(Vec2(destination.x, origin.y), destination);
    drawLine(destination, Vec2(origin.x, destination.y));
    drawLine(Vec2(origin.x, destination.y), origin);
}

void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                             Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

void drawPoly(const Vec2* vertices, unsigned int numOfVertices, bool closePolygon)
{
    // GL_LINE_LOOP adds the line from the last point back to the first, so the caller need not
    // repeat the first point.
    drawArray(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, numOfVertices, state().color);
}

// Takes its own color and leaves the shared one alone. As a fan from the first point, it fills
// convex shapes exactly.
void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color)
{
    drawArray(GL_TRIANGLE_FAN, poli, numberOfPoints, color);
}

void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                bool drawLineToCenter, float scaleX, float scaleY)
{
    if (!acceptsSegments(segments, "drawCircle"))
        return;
    // The last rim point lies a full turn on, on the first, and closes the circle.
    std::vector<Vec2> points =
        CurvePoints::rim(center, radius, angle, segments, segments + 1, scaleX, scaleY);
    // The strip ends at the centre, which adds a radius line from the rim at `angle`.
    if (drawLineToCenter)
        points.push_back(center);
    drawStrip(points);
}

void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                bool drawLineToCenter)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1, 1);
}

void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                     float scaleX, float scaleY)
{
    if (!acceptsSegments(segments, "drawSolidCircle"))
        return;
    // The extra point falls on the first one and adds only a flat triangle: 4 segments give 5
    // points and 3 triangles, the last without area.
    const std::vector<Vec2> rim =
        CurvePoints::rim(center, radius, angle, segments, segments + 1, scaleX, scaleY);
    drawArray(GL_TRIANGLE_FAN, rim.data(), unsigned(rim.size()), state().color);
}

void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments)
{
    drawSolidCircle(center, radius, angle, segments, 1, 1);
}

void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                    unsigned int segments)
{
    if (acceptsSegments(segments, "drawQuadBezier"))
        drawStrip(CurvePoints::quadBezier(origin, control, destination, segments));
}

void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                     const Vec2& destination, unsigned int segments)
{
    if (acceptsSegments(segments, "drawCubicBezier"))
        drawStrip(CurvePoints::cubicBezier(origin, control1, control2, destination, segments));
}

void drawCardinalSpline(PointArray* config, float tension, unsigned int segments)
{
    // A null or empty control array gives no points, and drawArray returns on a count of 0.
    if (acceptsSegments(segments, "drawCardinalSpline"))
        drawStrip(CurvePoints::cardinalSpline(config, tension, segments));
}

void drawCatmullRom(PointArray* points, unsigned int segments)
{
    drawCardinalSpline(points, 0.5f, segments);
}

void drawColor4F(float r, float g, float b, float a)
{
    state().color = Color4F(r, g, b, a);
}

void drawColor4B(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    // Maps bytes to the 0 to 1 range that the shared color uses: 255 becomes 1.0 and 51 becomes
    // 0.2.
    state().color = Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void setPointSize(float pointSize)
{
    // The scale is applied when the size is set, not when points are drawn: size 2 at scale 2 is
    // stored as 4. After a change of scale the size has to be set again.
    const float scale = WindowMetrics::ofWindow().contentScale;
    state().pointSize = pointSize * scale;
}

} // namespace kite::DrawPrimitives
