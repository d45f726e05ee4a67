/*
 * Implements the path API as free functions on a context. Path, style and paint calls first pass
 * through draws(), which either records the call or lets it act. A drawing context builds up a
 * path, tessellates it when it is filled or stroked, and queues the result in the renderer until
 * nvgEndFrame. Calls therefore run in the order begin frame, begin path, path calls, paint, end
 * frame. Apart from nvgDelete and the two functions for recorded calls, those taking a context
 * need a non-null one.
 */
#include "kite/scene/vector/NVG.h"

#include "kite/scene/vector/VectorPath.h"
#include "kite/scene/vector/VectorRenderer.h"
#include "kite/scene/vector/VectorTessellator.h"

#include <memory>

namespace kite::extension {

// A drawing context: the style and path of the frame in progress and the renderer that draws
// them, or, in its recording form, the calls made on it.
struct NVGcontext
{
    int flags = 0;
    // Null marks the recording form, so a drawing context must have this set before its first
    // call.
    std::unique_ptr<VectorRenderer> renderer;
    std::vector<NVGcall> calls;
    VectorPath path;
    float pixelsPerUnit = 1;
    NVGcolor fillColor;
    NVGcolor strokeColor;
    float strokeWidth = 1;

    bool recording() const { return renderer == nullptr; }
    // Made anew for each paint call, so it follows the scale of the current frame.
    VectorTessellator tessellator() const
    {
        return VectorTessellator(pixelsPerUnit, (flags & NVG_ANTIALIAS) != 0);
    }
    // Keeps the call in the recording form; answers whether the context draws instead.
    bool draws(const char* name, std::vector<float> args = {})
    {
        if (!recording())
            return true;
        calls.push_back({name, std::move(args)});
        return false;
    }
};

namespace {

// Gives nvgRecordedCalls something to refer to when the context is null.
const std::vector<NVGcall> kNoCalls;

} // namespace

NVGcontext* nvgCreateGLES2(int flags)
{
    auto ctx = std::make_unique<NVGcontext>();
    ctx->flags = flags;
    ctx->renderer = std::make_unique<VectorRenderer>();
    // On failure the unique_ptr frees the half-made context; on success the caller owns it and
    // must pass it to nvgDelete.
    if (!ctx->renderer->init((flags & NVG_STENCIL_STROKES) != 0))
        return nullptr;
    return ctx.release();
}

NVGcontext* nvgCreateRecording()
{
    return new NVGcontext();
}

void nvgDelete(NVGcontext* ctx)
{
    delete ctx;
}

// The reference is to the live list: later calls add to it, and it is invalid once the context is
// deleted.
const std::vector<NVGcall>& nvgRecordedCalls(NVGcontext* ctx)
{
    return ctx ? ctx->calls : kNoCalls;
}

void nvgClearRecordedCalls(NVGcontext* ctx)
{
    if (ctx)
        ctx->calls.clear();
}

NVGcolor nvgRGBAf(float r, float g, float b, float a)
{
    return NVGcolor{r, g, b, a};
}

void nvgBeginFrame(NVGcontext* ctx, float windowWidth, float windowHeight, float devicePixelRatio)
{
    // A recording context stops here, as the lines below use the renderer. The device pixel ratio
    // is only recorded; the drawing scale comes from the renderer and the window width.
    if (!ctx->draws("BeginFrame", {windowWidth, windowHeight, devicePixelRatio}))
        return;
    ctx->fillColor = nvgRGBAf(1, 1, 1, 1);
    ctx->strokeColor = nvgRGBAf(0, 0, 0, 1);
    ctx->strokeWidth = 1;
    ctx->path.clear();
    // At 2 pixels per unit the tolerance becomes 0.5 units, which is one pixel.
    ctx->pixelsPerUnit = ctx->renderer->pixelsPerUnit(windowWidth);
    // Curves are cut into segments of about a pixel.
    ctx->path.setTolerance(1 / ctx->pixelsPerUnit);
    ctx->renderer->beginFrame(windowWidth, windowHeight);
}

void nvgEndFrame(NVGcontext* ctx)
{
    if (ctx->draws("EndFrame"))
        ctx->renderer->endFrame();
}

void nvgBeginPath(NVGcontext* ctx)
{
    if (ctx->draws("BeginPath"))
        ctx->path.clear();
}

void nvgMoveTo(NVGcontext* ctx, float x, float y)
{
    if (ctx->draws("MoveTo", {x, y}))
        ctx->path.moveTo(Vec2(x, y));
}

void nvgLineTo(NVGcontext* ctx, float x, float y)
{
    if (ctx->draws("LineTo", {x, y}))
        ctx->path.lineTo(Vec2(x, y));
}

void nvgQuadTo(NVGcontext* ctx, float cx, float cy, float x, float y)
{
    if (ctx->draws("QuadTo", {cx, cy, x, y}))
        ctx->path.quadTo(Vec2(cx, cy), Vec2(x, y));
}

void nvgBezierTo(NVGcontext* ctx, float c1x, float c1y, float c2x, float c2y, float x, float y)
{
    if (ctx->draws("BezierTo", {c1x, c1y, c2x, c2y, x, y}))
        ctx->path.bezierTo(Vec2(c1x, c1y), Vec2(c2x, c2y), Vec2(x, y));
}

void nvgArc(NVGcontext* ctx, float cx, float cy, float r, float a0, float a1, int dir)
{
    // Arguments are kept as floats, so NVG_CW is recorded as 2.0.
    if (ctx->draws("Arc", {cx, cy, r, a0, a1, static_cast<float>(dir)}))
        ctx->path.arc(Vec2(cx, cy), r, a0, a1, dir);
}

void nvgClosePath(NVGcontext* ctx)
{
    if (ctx->draws("ClosePath"))
        ctx->path.close();
}

void nvgRect(NVGcontext* ctx, float x, float y, float w, float h)
{
    if (ctx->draws("Rect", {x, y, w, h}))
        ctx->path.rect(x, y, w, h);
}

void nvgCircle(NVGcontext* ctx, float cx, float cy, float r)
{
    if (ctx->draws("Circle", {cx, cy, r}))
        ctx->path.circle(Vec2(cx, cy), r);
}

void nvgFillColor(NVGcontext* ctx, NVGcolor color)
{
    if (ctx->draws("FillColor", {color.r, color.g, color.b, color.a}))
        ctx->fillColor = color;
}

// Tessellates at once with the colour set now, so a later colour change does not affect this fill.
// The path is kept, and a stroke can follow on the same outline.
void nvgFill(NVGcontext* ctx)
{
    if (ctx->draws("Fill"))
        ctx->renderer->queueFill(ctx->tessellator().fill(ctx->path), ctx->fillColor);
}

void nvgStrokeColor(NVGcontext* ctx, NVGcolor color)
{
    if (ctx->draws("StrokeColor", {color.r, color.g, color.b, color.a}))
        ctx->strokeColor = color;
}

void nvgStrokeWidth(NVGcontext* ctx, float width)
{
    if (ctx->draws("StrokeWidth", {width}))
        ctx->strokeWidth = width;
}

// Width and colour are read here, so both must be set before the call.
void nvgStroke(NVGcontext* ctx)
{
    if (ctx->draws("Stroke"))
        ctx->renderer->queueStroke(ctx->tessellator().stroke(ctx->path, ctx->strokeWidth),
                                   ctx->strokeColor);
}

} // namespace kite::extension
