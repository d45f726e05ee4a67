#pragma once

#include <string>
#include <vector>

// A small anti-aliased vector path renderer on OpenGL ES 2, with the calls and meanings of the
// widely used path API: coordinates in the frame's units, y downward from the top, mapped onto
// the viewport; fills by the non-zero rule; strokes with butt ends and miter joins. It can also
// be made in a recording form that keeps the calls instead of drawing, for tests.
namespace kite::extension {

struct NVGcontext;

struct NVGcolor
{
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// Creation flags.
enum NVGcreateFlags
{
    // Edges fade to transparent over about a pixel.
    NVG_ANTIALIAS = 1,
    // A stroke covers each pixel once: a translucent stroke does not darken where it crosses
    // itself. Needs a stencil buffer.
    NVG_STENCIL_STROKES = 2,
};

// Arc directions, as seen with y downward.
enum NVGwinding
{
    NVG_CCW = 1,
    NVG_CW = 2,
};

// One call kept by a recording context: its name without the "nvg" prefix and its numbers.
struct NVGcall
{
    std::string name;
    std::vector<float> args;
};

// Null when the GL program cannot be built.
NVGcontext* nvgCreateGLES2(int flags);
NVGcontext* nvgCreateRecording();
void nvgDelete(NVGcontext* ctx);
// The calls a recording context kept, oldest first; empty for a drawing context.
const std::vector<NVGcall>& nvgRecordedCalls(NVGcontext* ctx);
void nvgClearRecordedCalls(NVGcontext* ctx);

NVGcolor nvgRGBAf(float r, float g, float b, float a);

// Starts a frame of the given size in units, drops any path and resets the style: an opaque
// black stroke of width 1 and an opaque white fill.
void nvgBeginFrame(NVGcontext* ctx, float windowWidth, float windowHeight, float devicePixelRatio);
// Draws what the frame's fills and strokes queued, leaving the GL state as it found it.
void nvgEndFrame(NVGcontext* ctx);

void nvgBeginPath(NVGcontext* ctx);
void nvgMoveTo(NVGcontext* ctx, float x, float y);
void nvgLineTo(NVGcontext* ctx, float x, float y);
void nvgQuadTo(NVGcontext* ctx, float cx, float cy, float x, float y);
void nvgBezierTo(NVGcontext* ctx, float c1x, float c1y, float c2x, float c2y, float x, float y);
// From angle a0 to a1 (radians) in the direction; a path in progress is joined to its start.
void nvgArc(NVGcontext* ctx, float cx, float cy, float r, float a0, float a1, int dir);
void nvgClosePath(NVGcontext* ctx);
void nvgRect(NVGcontext* ctx, float x, float y, float w, float h);
void nvgCircle(NVGcontext* ctx, float cx, float cy, float r);

void nvgFillColor(NVGcontext* ctx, NVGcolor color);
void nvgFill(NVGcontext* ctx);
void nvgStrokeColor(NVGcontext* ctx, NVGcolor color);
void nvgStrokeWidth(NVGcontext* ctx, float width);
void nvgStroke(NVGcontext* ctx);

} // namespace kite::extension
