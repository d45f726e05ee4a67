/*
 * Fills a node's rectangle with one colour, drawn as a single four-vertex strip. The factories end
 * in the three-argument initWithColor, which sets the colour, corners and shader state; later size
 * and colour changes only rewrite the vertex arrays. During the tree visit, draw queues a command
 * and takes the corners to world space. The renderer calls onDraw when it reaches that command,
 * and onDraw reads the arrays in place, so the layer must still exist then.
 */
#include "kite/scene/LayerColor.h"

#include "kite/render/GLProgram.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Vec4.h"

namespace kite {

LayerColor* LayerColor::create()
{
    auto* layer = new LayerColor();
    if (!layer->init())
    {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new LayerColor();
    layer->initWithColor(color);
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size& window = WindowMetrics::ofWindow().sizeInPoints;
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Named with its class because init is virtual and LayerColor's own init leads back here; a
    // plain init() would recurse without end.
    Layer::init();
    // updateColor stores colours that are not multiplied by alpha, so the blend function has to
    // apply the alpha.
    _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    _displayedColor = _realColor = Color3B(color.r, color.g, color.b);
    _displayedOpacity = _realOpacity = color.a;
    for (Vec2& corner : _squareVertices)
        corner = Vec2::ZERO;
    updateColor();
    setContentSize(Size(width, height));
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionColor_noMVP"));
    return true;
}

std::string LayerColor::getDescription() const
{
    return "<LayerColor | Tag = " + std::to_string(_tag) + ">";
}

void LayerColor::setContentSize(const Size& size)
{
    // Corner 0 and the zero coordinates of corners 1 and 2 stay as initWithColor left them. A size
    // of 200 by 100 gives (0, 0), (200, 0), (0, 100), (200, 100), the order a triangle strip
    // needs.
    _squareVertices[1].x = size.width;
    _squareVertices[2].y = size.height;
    _squareVertices[3] = Vec2(size.width, size.height);
    Layer::setContentSize(size);
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, _contentSize.height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(_contentSize.width, height));
}

void LayerColor::updateColor()
{
    const Color4F color(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f,
                        _displayedColor.b / 255.0f, _displayedOpacity / 255.0f);
    for (Color4F& corner : _squareColors)
        corner = color;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    _customCommand.init(_globalZOrder, transform, flags);
    // The matrix is captured by value because the function runs after draw has returned.
    _customCommand.func = [this, transform](Renderer* renderer) { onDraw(renderer, transform); };
    renderer->addCommand(&_customCommand);

    for (int i = 0; i < 4; ++i)
    {
        Vec4 corner(_squareVertices[i].x, _squareVertices[i].y, _positionZ, 1);
        transform.transformVector(&corner);
        // The division by w turns the result back into plain 3D coordinates, as the position
        // attribute carries three floats. Under an affine transform w stays 1 and nothing changes.
        _noMVPVertices[i] = Vec3(corner.x / corner.w, corner.y / corner.w, corner.z / corner.w);
    }
}

void LayerColor::onDraw(Renderer* renderer, const Mat4& transform)
{
    GLProgram* program = getGLProgram();
    program->use();
    program->setUniformsForBuiltins(*renderer, transform);

    GLStateCache::enableVertexAttribs(1u << GLProgram::VERTEX_ATTRIB_POSITION
                                      | 1u << GLProgram::VERTEX_ATTRIB_COLOR);
    // With no buffer bound, GL takes the pointers below as addresses in client memory, not as
    // offsets into a buffer.
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0,
                            _noMVPVertices);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0,
                            _squareColors);
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(4);
}

} // namespace kite
