#include "kite/scene/GridBase.h"

#include "kite/scene/Grabber.h"
#include "kite/platform/GL.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Mat4.h"

#include <cmath>
#include <vector>

namespace kite {

namespace {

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

bool GridBase::initWithSize(const Size& gridSize)
{
    const Size pixels = FrameLoop::current()->getWinSizeInPixels();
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
    _step.set(content.width / gridSize.width, content.height / gridSize.height);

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
    calculateVertexPoints();
    return true;
}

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
        FrameLoop* loop = FrameLoop::current();
        loop->setProjection(loop->getProjection());
    }
}

void GridBase::setGridSize(const Size& gridSize)
{
    if (!acceptsGridSize(gridSize))
    {
        log("GridBase: a grid of %g x %g cells is not possible", gridSize.width, gridSize.height);
        return;
    }
    _gridSize = gridSize;
    if (!_texture)
        return;
    const Size content = _texture->getContentSize();
    _step.set(content.width / gridSize.width, content.height / gridSize.height);
    calculateVertexPoints();
}

void GridBase::setTextureFlipped(bool flipped)
{
    if (_isTextureFlipped == flipped)
        return;
    _isTextureFlipped = flipped;
    calculateVertexPoints();
}

void GridBase::set2DProjection()
{
    FrameLoop* loop = FrameLoop::current();
    const Size size = loop->getWinSizeInPixels();
    gl::Viewport(0, 0, GLsizei(size.width), GLsizei(size.height));

    Mat4 orthographic;
    Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, -1, 1, &orthographic);
    loop->loadMatrix(MatrixStackType::PROJECTION, orthographic);
    loop->loadMatrix(MatrixStackType::MODELVIEW, Mat4::IDENTITY);
    GLStateCache::onProjectionChanged();
}

void GridBase::beforeDraw()
{
    if (!isInitialised())
        return;
    _directorProjection = FrameLoop::current()->getProjection();
    set2DProjection();
    _grabber->beginCapture(_texture);
}

void GridBase::afterDraw(Node*)
{
    if (!isInitialised())
        return;
    _grabber->endCapture(_texture);
    FrameLoop::current()->setProjection(_directorProjection);
    GLStateCache::bindTexture2D(_texture->getName());
    beforeBlit();
    blit();
    afterBlit();
}

} // namespace kite
