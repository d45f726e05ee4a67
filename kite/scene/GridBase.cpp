/*
 * Sends what is drawn between beforeDraw and afterDraw into a texture, then draws that texture
 * through the mesh of a subclass. Initialisation takes the texture, attaches it to a grabber and
 * has the subclass build its vertices; holding a grabber is what marks a grid as initialised.
 * During the capture the frame state, the model-view matrix and the viewport are replaced, so the
 * two calls must come in pairs. The forms without a renderer do nothing when no window renderer is
 * found.
 */
#include "kite/scene/GridBase.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/render/Renderer.h"
#include "kite/scene/Grabber.h"
#include "kite/platform/GL.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/ProjectionRestorer.h"

#include <cmath>
#include <vector>

namespace kite {

namespace {

// The smallest power of two not below the value: 960 gives 1024, 1024 stays 1024, and 0 gives 1.
unsigned int nextPowerOfTwo(unsigned int value)
{
    unsigned int power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

} // namespace

GridBase* GridBase::create(const Size& gridSize)
{
    auto* grid = new GridBase();
    return finishGridCreate(grid, grid->initWithSize(gridSize));
}

GridBase* GridBase::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    auto* grid = new GridBase();
    return finishGridCreate(grid, grid->initWithSize(gridSize, texture, flipped));
}

GridBase::~GridBase()
{
    if (_texture)
        _texture->release();
    if (_grabber)
        _grabber->release();
}

// A window of 960 x 640 pixels gets a 1024 x 1024 texture, zeroed at four bytes a pixel. Its
// content size stays 960 x 640, so the mesh spans only the part the window's picture fills.
bool GridBase::initWithSize(const Size& gridSize)
{
    const Size pixels = WindowMetrics::ofWindow().sizeInPixels();
    const unsigned int wide = nextPowerOfTwo(static_cast<unsigned int>(pixels.width));
    const unsigned int high = nextPowerOfTwo(static_cast<unsigned int>(pixels.height));
    std::vector<unsigned char> zeros(size_t(wide) * high * 4, 0);

    auto* texture = new Texture2D();
    if (!texture->initWithData(zeros.data(), ssize_t(zeros.size()), PixelFormat::RGBA8888,
                               int(wide), int(high), pixels))
    {
        log("GridBase: cannot make a %u x %u texture to capture into", wide, high);
        texture->release();
        return false;
    }
    texture->setContentSizeInPixels(pixels);
    const bool initialised = initWithSize(gridSize, texture, false);
    // Drops the creating reference; a grid that took the texture holds one of its own.
    texture->release();
    return initialised;
}

bool GridBase::isWholeGridSize(const Size& gridSize)
{
    return gridSize.width >= 1 && gridSize.height >= 1
           && std::floor(gridSize.width) == gridSize.width
           && std::floor(gridSize.height) == gridSize.height;
}

bool GridBase::acceptsGridSize(const Size& gridSize) const
{
    return isWholeGridSize(gridSize);
}

// Runs after construction, so the virtual acceptsGridSize and calculateVertexPoints reach the
// subclass.
bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped)
{
    if (!texture)
    {
        log("GridBase: a grid needs a texture to capture into");
        return false;
    }
    if (!acceptsGridSize(gridSize))
    {
        log("GridBase: a grid of %g x %g cells is not possible", gridSize.width, gridSize.height);
        return false;
    }
    _active = false;
    _reuseGrid = 0;
    _gridSize = gridSize;
    assignRetained(_texture, texture);
    _isTextureFlipped = flipped;
    const Size content = texture->getContentSize();
    // Content of 960 x 640 in 16 x 10 cells gives a step of 60 x 64.
    _step.set(content.width / gridSize.width, content.height / gridSize.height);

    // The new grabber has to prove itself before it is stored: on a fresh grid a failure leaves
    // _grabber null and isInitialised false.
    auto* grabber = new Grabber();
    if (!grabber->attachTexture(texture))
    {
        grabber->release();
        return false;
    }
    if (_grabber)
        _grabber->release();
    _grabber = grabber;
    _shaderProgram = GLProgramCache::getInstance()->getGLProgram("ShaderPositionTexture");
    // Comes last because the subclass builds from the size, step, texture and flip set above.
    calculateVertexPoints();
    return true;
}

// With a count of 2, two calls take over the pose and bring the count to 0; later calls leave the
// rest pose alone.
void GridBase::reuseMesh(GridMesh& mesh)
{
    if (_reuseGrid <= 0)
        return;
    mesh.restVertices = mesh.vertices;
    --_reuseGrid;
}

void GridBase::setActive(bool active)
{
    if (active && !isInitialised())
    {
        log("GridBase: a grid without size and texture cannot be switched on");
        return;
    }
    _active = active;
    if (!active)
    {
        if (ProjectionRestorer* restorer = NodeServices::get().projectionRestorer)
            restorer->restoreWindowProjection();
    }
}

void GridBase::setGridSize(const Size& gridSize)
{
    if (!acceptsGridSize(gridSize))
    {
        log("GridBase: a grid of %g x %g cells is not possible", gridSize.width, gridSize.height);
        return;
    }
    // Before there is a texture only the size is kept, as the step depends on the texture's
    // content.
    _gridSize = gridSize;
    if (!_texture)
        return;
    const Size content = _texture->getContentSize();
    _step.set(content.width / gridSize.width, content.height / gridSize.height);
    calculateVertexPoints();
}

// The early return matters: a rebuild throws away the bent pose and the rest pose along with the
// old texture coordinates.
void GridBase::setTextureFlipped(bool flipped)
{
    if (_isTextureFlipped == flipped)
        return;
    _isTextureFlipped = flipped;
    calculateVertexPoints();
}

namespace {

// One unit is one pixel, with the origin at the lower left corner.
Mat4 pixelProjection(const Size& pixels)
{
    Mat4 orthographic;
    Mat4::createOrthographicOffCenter(0, pixels.width, 0, pixels.height, -1, 1, &orthographic);
    return orthographic;
}

} // namespace

// Overwrites the matrices without pushing them, so no pop brings the old ones back; switching the
// grid off is what asks for the window's projection again.
void GridBase::set2DProjection(Renderer& renderer)
{
    const Size pixels = WindowMetrics::ofWindow().sizeInPixels();
    gl::Viewport(0, 0, GLsizei(pixels.width), GLsizei(pixels.height));
    renderer.getMatrixStack().load(MatrixStackType::PROJECTION, pixelProjection(pixels));
    renderer.getMatrixStack().load(MatrixStackType::MODELVIEW, Mat4::IDENTITY);
    GLStateCache::onProjectionChanged();
}

void GridBase::set2DProjection()
{
    if (Renderer* renderer = Renderer::windowRendererFor("GridBase::set2DProjection"))
        set2DProjection(*renderer);
}

// Whatever is replaced here afterDraw puts back. The viewport has a single slot, so one grid
// cannot capture inside its own capture.
void GridBase::beforeDraw(Renderer& renderer)
{
    if (!isInitialised())
        return;
    const Size pixels = WindowMetrics::ofWindow().sizeInPixels();
    // Starts from a copy of the current state, so all but the view and its projection carries over
    // into the capture.
    FrameState capture = renderer.getFrameState();
    capture.view = Mat4::IDENTITY;
    capture.viewProjection = pixelProjection(pixels);
    renderer.pushFrameState(capture);
    renderer.getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer.getMatrixStack().loadIdentity(MatrixStackType::MODELVIEW);
    gl::GetIntegerv(GL_VIEWPORT, _savedViewport);
    gl::Viewport(0, 0, GLsizei(pixels.width), GLsizei(pixels.height));
    GLStateCache::onProjectionChanged();
    _grabber->beginCapture(_texture);
    _capturing = true;
}

void GridBase::afterDraw(Renderer& renderer, Node*)
{
    if (!isInitialised())
        return;
    if (!_capturing)
    {
        log("GridBase::afterDraw: no capture was begun; nothing to end");
        return;
    }
    // Cleared first, so a second afterDraw stops at the test above instead of popping matrices and
    // frame states that belong to others.
    _capturing = false;
    _grabber->endCapture(_texture);
    renderer.getMatrixStack().pop(MatrixStackType::MODELVIEW);
    renderer.popFrameState();
    gl::Viewport(_savedViewport[0], _savedViewport[1], _savedViewport[2], _savedViewport[3]);
    GLStateCache::onProjectionChanged();
    // The capture has to be over by now: sampling a texture while it is the target of the bound
    // framebuffer is undefined in GL. The mesh draws with whatever is bound here.
    GLStateCache::bindTexture2D(_texture->getName());
    beforeBlit();
    blit(renderer);
    afterBlit();
}

void GridBase::beforeDraw()
{
    if (Renderer* renderer = Renderer::windowRendererFor("GridBase::beforeDraw"))
        beforeDraw(*renderer);
}

void GridBase::afterDraw(Node* target)
{
    if (Renderer* renderer = Renderer::windowRendererFor("GridBase::afterDraw"))
        afterDraw(*renderer, target);
}

void GridBase::blit()
{
    if (Renderer* renderer = Renderer::windowRendererFor("GridBase::blit"))
        blit(*renderer);
}

} // namespace kite
