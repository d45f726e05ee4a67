/*
 * Queues tessellated fills and strokes between the start and end of a frame, then runs them in
 * queue order with one program and one streaming vertex buffer. Each vertex carries a distance
 * that the fragment shader turns into edge coverage, and colours are blended premultiplied. Fills
 * that are not convex, and strokes when asked for, go through the stencil buffer; those passes
 * expect it to hold 0 and set what they marked back to 0. The program has to be built by a
 * successful init before a frame with draws is ended.
 */
#include "kite/scene/vector/VectorRenderer.h"

#include "kite/platform/GLDispatch.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kite::extension {

namespace {

constexpr GLuint kPositionSlot = 0;
constexpr GLuint kDistanceSlot = 1;

// Maps view units with y downward to clip space: in a view 200 wide, x = 50 becomes -0.5, and y =
// 0 becomes 1, the top edge.
const char* const kVertexSource = R"(
attribute vec2 a_position;
attribute float a_distance;
uniform vec2 u_viewSize;
varying float v_distance;
void main()
{
    v_distance = a_distance;
    gl_Position = vec4(2.0 * a_position.x / u_viewSize.x - 1.0,
                       1.0 - 2.0 * a_position.y / u_viewSize.y, 0.0, 1.0);
}
)";

// Colours arrive premultiplied; coverage scales them. The core-only pass keeps just the fully
// covered pixels, so that a stroke can mark each of them once in the stencil.
const char* const kFragmentSource = R"(
precision mediump float;
uniform vec4 u_color;
uniform float u_fade;
uniform float u_coreOnly;
varying float v_distance;
void main()
{
    float coverage = clamp(u_fade - abs(v_distance), 0.0, 1.0);
    if (u_coreOnly > 0.5 && coverage < 1.0)
        discard;
    gl_FragColor = u_color * coverage;
}
)";

// Gives 0 on failure, which init treats as no shader; a shader that compiles is the caller's to
// delete.
GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = gl::CreateShader(type);
    gl::ShaderSource(shader, 1, &source, nullptr);
    gl::CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        log("Vector drawing: a shader does not compile");
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

// What the vector passes change, read before and put back after, so that the engine's GL state
// cache still tells the truth.
class SavedGLState
{
public:
    SavedGLState()
    {
        gl::GetIntegerv(GL_CURRENT_PROGRAM, &_program);
        gl::GetIntegerv(GL_ARRAY_BUFFER_BINDING, &_arrayBuffer);
        gl::GetIntegerv(GL_BLEND_SRC_RGB, &_blendSrcRGB);
        gl::GetIntegerv(GL_BLEND_DST_RGB, &_blendDstRGB);
        gl::GetIntegerv(GL_BLEND_SRC_ALPHA, &_blendSrcAlpha);
        gl::GetIntegerv(GL_BLEND_DST_ALPHA, &_blendDstAlpha);
        gl::GetBooleanv(GL_COLOR_WRITEMASK, _colorMask);
        _blend = gl::IsEnabled(GL_BLEND);
        _stencil = gl::IsEnabled(GL_STENCIL_TEST);
        _cull = gl::IsEnabled(GL_CULL_FACE);
        _depth = gl::IsEnabled(GL_DEPTH_TEST);
        // Read while the engine's vertex array is still bound, since these flags belong to the
        // bound vertex array. The destructor therefore rebinds that array before writing them
        // back.
        for (GLuint slot : {kPositionSlot, kDistanceSlot})
            gl::GetVertexAttribiv(slot, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &_attribEnabled[slot]);
        if (GLDispatch::hasEntryPoint(GLFunction::BindVertexArrayOES))
        {
            gl::GetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &_vertexArray);
            // With the default array bound, the attribute pointers set while drawing are not
            // recorded in the engine's vertex array.
            gl::BindVertexArrayOES(0);
        }
    }

    ~SavedGLState()
    {
        if (GLDispatch::hasEntryPoint(GLFunction::BindVertexArrayOES))
            gl::BindVertexArrayOES(static_cast<GLuint>(_vertexArray));
        for (GLuint slot : {kPositionSlot, kDistanceSlot})
            _attribEnabled[slot] ? gl::EnableVertexAttribArray(slot)
                                 : gl::DisableVertexAttribArray(slot);
        setCapability(GL_BLEND, _blend);
        setCapability(GL_STENCIL_TEST, _stencil);
        setCapability(GL_CULL_FACE, _cull);
        setCapability(GL_DEPTH_TEST, _depth);
        gl::ColorMask(_colorMask[0], _colorMask[1], _colorMask[2], _colorMask[3]);
        gl::BlendFuncSeparate(static_cast<GLenum>(_blendSrcRGB), static_cast<GLenum>(_blendDstRGB),
                              static_cast<GLenum>(_blendSrcAlpha),
                              static_cast<GLenum>(_blendDstAlpha));
        gl::BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(_arrayBuffer));
        gl::UseProgram(static_cast<GLuint>(_program));
    }

    SavedGLState(const SavedGLState&) = delete;
    SavedGLState& operator=(const SavedGLState&) = delete;

private:
    static void setCapability(GLenum capability, GLboolean enabled)
    {
        enabled ? gl::Enable(capability) : gl::Disable(capability);
    }

    GLint _program = 0;
    GLint _arrayBuffer = 0;
    GLint _vertexArray = 0;
    GLint _blendSrcRGB = GL_ONE;
    GLint _blendDstRGB = GL_ZERO;
    GLint _blendSrcAlpha = GL_ONE;
    GLint _blendDstAlpha = GL_ZERO;
    GLboolean _colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean _blend = GL_FALSE;
    GLboolean _stencil = GL_FALSE;
    GLboolean _cull = GL_FALSE;
    GLboolean _depth = GL_FALSE;
    GLint _attribEnabled[2] = {0, 0};
};

} // namespace

// Deleting GL objects needs the context they were made in to be current.
VectorRenderer::~VectorRenderer()
{
    if (_buffer)
        gl::DeleteBuffers(1, &_buffer);
    if (_program)
        gl::DeleteProgram(_program);
}

bool VectorRenderer::init(bool stencilStrokes)
{
    _stencilStrokes = stencilStrokes;
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentSource);
    if (vertex && fragment)
    {
        _program = gl::CreateProgram();
        gl::AttachShader(_program, vertex);
        gl::AttachShader(_program, fragment);
        // Attribute locations take effect at link time, so they are bound before it. The drawing
        // code then uses the fixed slots without asking the program.
        gl::BindAttribLocation(_program, kPositionSlot, "a_position");
        gl::BindAttribLocation(_program, kDistanceSlot, "a_distance");
        gl::LinkProgram(_program);
    }
    // The attached shaders live on until the program is deleted, so they can be released here
    // whether or not the link succeeded.
    if (vertex)
        gl::DeleteShader(vertex);
    if (fragment)
        gl::DeleteShader(fragment);
    GLint linked = GL_FALSE;
    if (_program)
        gl::GetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        log("Vector drawing: the program does not link");
        return false;
    }
    _viewSizeLocation = gl::GetUniformLocation(_program, "u_viewSize");
    _colorLocation = gl::GetUniformLocation(_program, "u_color");
    _fadeLocation = gl::GetUniformLocation(_program, "u_fade");
    _coreOnlyLocation = gl::GetUniformLocation(_program, "u_coreOnly");
    gl::GenBuffers(1, &_buffer);
    return true;
}

// Reads the viewport set at the time of the call: 1136 pixels for a frame 568 wide gives 2. A
// viewport or frame without width gives 1, so callers can divide by the result.
float VectorRenderer::pixelsPerUnit(float frameWidth) const
{
    GLint viewport[4] = {0, 0, 0, 0};
    gl::GetIntegerv(GL_VIEWPORT, viewport);
    return frameWidth > 0 && viewport[2] > 0 ? static_cast<float>(viewport[2]) / frameWidth : 1;
}

void VectorRenderer::beginFrame(float width, float height)
{
    _width = width;
    _height = height;
    // Draws queued but not run by endFrame are dropped here.
    _draws.clear();
}

void VectorRenderer::queueFill(VectorTessellator::Fill fill, const NVGcolor& color)
{
    // The tessellator leaves this empty only when no sub-path had three distinct points, and then
    // there is no fringe or cover either.
    if (fill.inside.empty())
        return;
    Draw draw;
    draw.color = color;
    draw.fill = std::move(fill);
    _draws.push_back(std::move(draw));
}

void VectorRenderer::queueStroke(VectorTessellator::Stroke stroke, const NVGcolor& color)
{
    if (stroke.triangles.empty())
        return;
    Draw draw;
    draw.color = color;
    draw.isStroke = true;
    // Taken before the stroke is moved from.
    draw.fade = stroke.fade;
    draw.stroke = std::move(stroke);
    _draws.push_back(std::move(draw));
}

// Relies on endFrame having bound the buffer and enabled both slots, because the attribute
// pointers are byte offsets into the bound buffer. Each call replaces the whole buffer store, so a
// shape drawn in several passes is uploaded again for each.
void VectorRenderer::drawTriangles(const std::vector<VectorTessellator::Vertex>& vertices)
{
    if (vertices.empty())
        return;
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(vertices.size() * sizeof(VectorTessellator::Vertex)),
                   vertices.data(), GL_STREAM_DRAW);
    // Reads two floats starting at x, so y must directly follow x in the vertex.
    gl::VertexAttribPointer(kPositionSlot, 2, GL_FLOAT, GL_FALSE, sizeof(VectorTessellator::Vertex),
                            reinterpret_cast<const void*>(offsetof(VectorTessellator::Vertex, x)));
    gl::VertexAttribPointer(
        kDistanceSlot, 1, GL_FLOAT, GL_FALSE, sizeof(VectorTessellator::Vertex),
        reinterpret_cast<const void*>(offsetof(VectorTessellator::Vertex, distance)));
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// Red with alpha 0.5 is sent as (0.5, 0, 0, 0.5), to match the blend function set in endFrame. An
// alpha below 0, like the -1 in NVGDrawNode's default fill colour, becomes 0 and leaves the
// picture unchanged.
void VectorRenderer::setColor(const NVGcolor& color, float fade, bool coreOnly)
{
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    gl::Uniform4f(_colorLocation, color.r * alpha, color.g * alpha, color.b * alpha, alpha);
    gl::Uniform1f(_fadeLocation, fade);
    gl::Uniform1f(_coreOnlyLocation, coreOnly ? 1.0f : 0.0f);
}

void VectorRenderer::runFill(const Draw& draw)
{
    const VectorTessellator::Fill& fill = draw.fill;
    setColor(draw.color, 1, false);
    // The triangle fan of a single convex outline does not overlap itself, so it can be blended
    // directly without the stencil.
    if (fill.convex)
    {
        drawTriangles(fill.inside);
        drawTriangles(fill.fringe);
        return;
    }
    // Non-zero winding: count the windings in the stencil, then cover where they do not cancel.
    gl::Enable(GL_STENCIL_TEST);
    gl::StencilMask(0xFF);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::StencilFunc(GL_ALWAYS, 0, 0xFF);
    // Fan triangles turning one way add and those turning the other way subtract. The wrapping
    // forms matter: a subtraction at 0 gives 255, which a later addition brings back to 0, whereas
    // a clamped one would lose the count. Face culling must be off, or one of the two would not be
    // drawn.
    gl::StencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_INCR_WRAP);
    gl::StencilOpSeparate(GL_BACK, GL_KEEP, GL_KEEP, GL_DECR_WRAP);
    drawTriangles(fill.inside);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The fringe only outside the shape.
    gl::StencilFunc(GL_EQUAL, 0, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    drawTriangles(fill.fringe);
    // The cover also clears the stencil it passes.
    gl::StencilFunc(GL_NOTEQUAL, 0, 0xFF);
    // The cover box reaches past every filled point by the fringe width, so no count is left for
    // the next draw, whose tests compare with 0.
    gl::StencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    drawTriangles(fill.cover);
    gl::Disable(GL_STENCIL_TEST);
}

void VectorRenderer::runStroke(const Draw& draw)
{
    const std::vector<VectorTessellator::Vertex>& triangles = draw.stroke.triangles;
    if (!_stencilStrokes)
    {
        // In a single pass, triangles that overlap at joins or crossings blend twice: alpha 0.5
        // builds up to 0.75 there.
        setColor(draw.color, draw.fade, false);
        drawTriangles(triangles);
        return;
    }
    // The fully covered core marks each pixel once, the fringe goes only where the core did not,
    // and a last pass clears the marks.
    gl::Enable(GL_STENCIL_TEST);
    gl::StencilMask(0xFF);
    gl::StencilFunc(GL_EQUAL, 0, 0xFF);
    // The first fragment raises the pixel from 0 to 1, so later ones fail the test. Fragments the
    // shader discards do not write the stencil, which leaves the soft edge unmarked for the next
    // pass.
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    setColor(draw.color, draw.fade, true);
    drawTriangles(triangles);
    // The test against 0 is still in force, so this pass skips the marked core, and keeping the
    // values preserves the marks.
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    setColor(draw.color, draw.fade, false);
    drawTriangles(triangles);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::StencilFunc(GL_ALWAYS, 0, 0xFF);
    gl::StencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    // The same triangles reach every marked pixel, so the stencil is back at 0 for the next draw.
    drawTriangles(triangles);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::Disable(GL_STENCIL_TEST);
}

void VectorRenderer::endFrame()
{
    if (_draws.empty())
        return;
    // Made before the first state change and destroyed on return, which puts the state back. It
    // comes after the empty check, so a frame with no draws makes no GL calls.
    SavedGLState saved;
    gl::UseProgram(_program);
    gl::Uniform2f(_viewSizeLocation, _width, _height);
    gl::BindBuffer(GL_ARRAY_BUFFER, _buffer);
    gl::EnableVertexAttribArray(kPositionSlot);
    gl::EnableVertexAttribArray(kDistanceSlot);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Triangles may turn either way here, and the winding count in runFill needs both faces.
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    // Queue order is painting order: later draws cover earlier ones.
    for (const Draw& draw : _draws)
        draw.isStroke ? runStroke(draw) : runFill(draw);
    _draws.clear();
}

} // namespace kite::extension
