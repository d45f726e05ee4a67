/*
 * Draws nodes into a texture through a framebuffer of its own, and shows, reads back or saves the
 * result. Work is split in two: begin, the clears, end and saveToFile only queue commands, and the
 * on... methods make the GL calls when the renderer runs them. begin pushes a matrix, a frame
 * state and a render group that end pops, so the two must come in pairs, and what is visited
 * between them lands in the texture. Values a command needs later, such as the clear colour, the
 * saved viewport and the old framebuffer, are held in members. newImage is the exception: it reads
 * the framebuffer at once.
 */
#include "kite/scene/RenderTexture.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/FramebufferImage.h"
#include "kite/render/Renderer.h"
#include "kite/render/Configuration.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Utils.h"
#include "kite/scene/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include "kite/platform/WindowMetrics.h"
#include <vector>

namespace kite {

namespace {

// The packed format, whose single buffer is attached as both depth and stencil.
constexpr GLenum kDepth24Stencil8 = 0x88F0;

// One limit shared by all render textures. It is read only during init, so a change through
// setMaxBytes leaves existing textures alone.
std::int64_t maxBytes = RenderTexture::kDefaultMaxBytes;

// What the GPU holds for a render texture of these sides: the colour texture (twice with the tile
// memory copy) and the depth-stencil buffer, counted at 4 bytes a pixel whatever its format.
std::int64_t memoryFor(std::int64_t wide, std::int64_t high, PixelFormat format, bool withCopy,
                       GLuint depthStencilFormat)
{
    // The 64-bit sides keep the products from overflowing an int. 1024 x 1024 in RGBA8888 is
    // 1048576 pixels and 4194304 bytes of colour; with the copy and a depth-stencil buffer it
    // comes to 12582912.
    const std::int64_t pixels = wide * high;
    const std::int64_t colour = pixels * Texture2D::getBitsPerPixelForFormat(format) / 8;
    return colour * (withCopy ? 2 : 1) + (depthStencilFormat != 0 ? pixels * 4 : 0);
}

// The answer decides whether init creates the second colour texture and whether clearTileMemory
// does anything.
bool hasTileMemory()
{
    return Configuration::getInstance()->checkForGLExtension("GL_QCOM");
}

// A name stays inside the writable folder: not empty, not absolute, no ".." component.
bool isSafeFileName(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    size_t start = 0;
    // Runs up to and including name.size(), so the part after the last slash is tested too, even
    // if empty. Whole components are compared: "a/../b" is refused, while "a..b" passes.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// Starting from zeros gives the texture defined contents before anything is drawn into it.
// contentSize is the used part, which is smaller than width x height when the sides were rounded
// up. The caller owns the returned reference; null means the texture could not be created.
Texture2D* newZeroedTexture(PixelFormat format, int width, int height, const Size& contentSize)
{
    // Four bytes a pixel cover formats of up to 32 bits. Each side is widened before multiplying,
    // so the product is not computed in int.
    std::vector<unsigned char> zeros(size_t(width) * size_t(height) * 4, 0);
    auto* texture = new Texture2D();
    if (!texture->initWithData(zeros.data(), ssize_t(zeros.size()), format, width, height,
                               contentSize))
    {
        texture->release();
        return nullptr;
    }
    return texture;
}

} // namespace

void RenderTexture::setMaxBytes(std::int64_t bytes)
{
    maxBytes = bytes;
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format,
                                     GLuint depthStencilFormat)
{
    auto* texture = new RenderTexture();
    if (!texture->initWithWidthAndHeight(width, height, format, depthStencilFormat))
    {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format)
{
    // A depth-stencil format of 0 means that no such buffer is created.
    return create(width, height, format, 0);
}

RenderTexture* RenderTexture::create(int width, int height)
{
    return create(width, height, PixelFormat::RGBA8888, 0);
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture()
{
    // Gives back the reference taken in setSprite, which is separate from the sprite's place among
    // the children.
    if (_sprite)
        _sprite->release();
    releaseGLObjects();
}

// Each handle is reset once it is given up, so a second call does nothing. Init uses this to drop
// the old objects and the destructor to drop the last ones.
void RenderTexture::releaseGLObjects()
{
    if (_textureCopy)
        _textureCopy->release();
    _textureCopy = nullptr;
    if (_texture)
        _texture->release();
    _texture = nullptr;
    if (_framebuffer)
        gl::DeleteFramebuffers(1, &_framebuffer);
    _framebuffer = 0;
    if (_depthStencilBuffer)
        gl::DeleteRenderbuffers(1, &_depthStencilBuffer);
    _depthStencilBuffer = 0;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format)
{
    return initWithWidthAndHeight(width, height, format, 0);
}

// Sizes come in points and are turned into pixels by the content scale. Everything new is built in
// local variables, and members change only once the framebuffer has proved complete.
bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format,
                                           GLuint depthStencilFormat)
{
    Configuration* configuration = Configuration::getInstance();
    const float scale = WindowMetrics::ofWindow().contentScale;
    // Multiplied as double and kept in 64 bits, so a huge width reaches the size check below as a
    // large number instead of overflowing an int.
    const std::int64_t pixelsWide = std::int64_t(double(width) * scale);
    const std::int64_t pixelsHigh = std::int64_t(double(height) * scale);
    std::int64_t textureWide = pixelsWide;
    std::int64_t textureHigh = pixelsHigh;
    if (!configuration->supportsNPOT() && pixelsWide > 0 && pixelsHigh > 0)
    {
        // The cap keeps the cast within int, and 1 << 30 is the largest power of two an int can
        // hold. A side of 150 pixels becomes 256.
        textureWide = nextPowerOfTwo(int(std::min<std::int64_t>(pixelsWide, 1 << 30)));
        textureHigh = nextPowerOfTwo(int(std::min<std::int64_t>(pixelsHigh, 1 << 30)));
    }
    const std::int64_t maxSide = configuration->getMaxTextureSize();
    // Pixels are tested as well as points, because a scale below 1 can turn a side of 1 point into
    // 0 pixels. The upper limit applies to the rounded sides, which are what GL has to allocate.
    if (width <= 0 || height <= 0 || pixelsWide <= 0 || pixelsHigh <= 0 || textureWide > maxSide
        || textureHigh > maxSide)
    {
        log("RenderTexture: refused a size of %d x %d points (at most %lld pixels a side)", width,
            height, static_cast<long long>(maxSide));
        return false;
    }

    // Counted from the rounded sides as well, and before anything is allocated.
    const std::int64_t bytes =
        memoryFor(textureWide, textureHigh, format, hasTileMemory(), depthStencilFormat);
    if (bytes > maxBytes)
    {
        log("RenderTexture: refused %lld x %lld pixels, which take %lld bytes (at most %lld)",
            static_cast<long long>(textureWide), static_cast<long long>(textureHigh),
            static_cast<long long>(bytes), static_cast<long long>(maxBytes));
        return false;
    }

    const Size pixelSize{float(pixelsWide), float(pixelsHigh)};
    Texture2D* texture = newZeroedTexture(format, int(textureWide), int(textureHigh), pixelSize);
    Texture2D* copy = nullptr;
    if (texture && hasTileMemory())
        copy = newZeroedTexture(format, int(textureWide), int(textureHigh), pixelSize);
    // The copy is attempted only when the first texture exists, so on failure that texture is all
    // there can be to release.
    if (!texture || (hasTileMemory() && !copy))
    {
        log("RenderTexture: could not create a %lld x %lld texture",
            static_cast<long long>(textureWide), static_cast<long long>(textureHigh));
        if (texture)
            texture->release();
        return false;
    }

    // The current bindings are saved here and put back before the status is judged, so success and
    // failure both leave them as they were.
    GLint oldFramebuffer = 0;
    GLint oldRenderbuffer = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
    gl::GetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderbuffer);
    GLuint framebuffer = 0;
    GLuint depthStencilBuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                             texture->getName(), 0);
    if (depthStencilFormat != 0)
    {
        gl::GenRenderbuffers(1, &depthStencilBuffer);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
        // Uses the rounded texture sides, because OpenGL ES 2 wants all attachments of a
        // framebuffer to have the same dimensions.
        gl::RenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, GLsizei(textureWide),
                                GLsizei(textureHigh));
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                    depthStencilBuffer);
        if (depthStencilFormat == kDepth24Stencil8)
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                        depthStencilBuffer);
    }
    // Has to be asked while the new framebuffer is still bound, since the call reports on the
    // bound one.
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindRenderbuffer(GL_RENDERBUFFER, GLuint(oldRenderbuffer));
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(oldFramebuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        log("RenderTexture: the framebuffer is incomplete (status 0x%04X)", status);
        gl::DeleteFramebuffers(1, &framebuffer);
        if (depthStencilBuffer)
            gl::DeleteRenderbuffers(1, &depthStencilBuffer);
        texture->release();
        if (copy)
            copy->release();
        return false;
    }

    // Only now is the old framebuffer given up: a refused init leaves the render texture as it was.
    releaseGLObjects();
    // Takes the old sprite out of the children only; the reference held in _sprite is released by
    // setSprite below.
    if (_sprite)
        removeChild(_sprite, true);
    _texture = texture;
    _textureCopy = copy;
    _framebuffer = framebuffer;
    _depthStencilBuffer = depthStencilBuffer;
    _oldFramebuffer = oldFramebuffer;
    _pixelFormat = format;
    // These rectangles are in points while _fullViewport is in pixels; onBegin converts by their
    // ratio. By default all of them cover the whole texture.
    _rtTextureRect = Rect(0, 0, float(width), float(height));
    _fullRect = _rtTextureRect;
    _fullViewport = Rect(0, 0, pixelSize.width, pixelSize.height);

    _texture->setAliasTexParameters();
    setSprite(Sprite::createWithTexture(_texture));
    if (_sprite)
    {
        // GL stores the bottom row of a framebuffer first, while a sprite takes its texture as top
        // row first; without the flip the picture would stand on its head.
        _sprite->setFlippedY(true);
        // Treats the texture's colours as already multiplied by alpha. At alpha 0.5 the colour is
        // added whole and 1 - 0.5 = 0.5 of the background stays.
        _sprite->setBlendFunc(BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        addChild(_sprite);
    }
    _autoDraw = false;
    return true;
}

// The new sprite is retained before the old one is released, so setting the same sprite again
// cannot free it in between. The list of children is not touched; init adds its sprite itself.
void RenderTexture::setSprite(Sprite* sprite)
{
    if (sprite)
        sprite->retain();
    if (_sprite)
        _sprite->release();
    _sprite = sprite;
}

// Only stores the rectangles; onBegin turns them into a GL viewport when the commands run.
void RenderTexture::setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect,
                                       const Rect& fullViewport)
{
    _rtTextureRect.origin = rtBegin;
    _fullRect = fullRect;
    _fullViewport = fullViewport;
}

// The window's projection (the renderer's window projection: the current pass's in CUSTOM mode or
// with no frame loop) narrowed to the texture's share of the window: what the texture is drawn
// with, unless it keeps the projection it began under.
Mat4 RenderTexture::projectionForTexture(const Renderer& renderer) const
{
    // This matrix is the one begin saved, so begin has to store it before it asks for the pass.
    if (_keepMatrix)
        return _projectionMatrix;
    const Size window = WindowMetrics::ofWindow().sizeInPixels();
    const Size texture = _texture->getContentSizeInPixels();
    // With a window 1000 pixels wide and a texture of 250 the ratio is 4. The bounds become -0.25
    // to 0.25, which enlarges x by 4, so a quarter of the window's width fills the texture and a
    // pixel keeps its size.
    const float widthRatio = window.width / texture.width;
    const float heightRatio = window.height / texture.height;
    Mat4 orthographic;
    Mat4::createOrthographicOffCenter(-1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio,
                                      1.0f / heightRatio, -1, 1, &orthographic);
    return renderer.getWindowProjection() * orthographic;
}

FrameState RenderTexture::passForTexture(const Renderer& renderer) const
{
    // Starts from a copy of the current pass, so whatever is not set below carries over.
    FrameState pass = renderer.getFrameState();
    pass.view = Mat4::IDENTITY;
    pass.viewProjection = projectionForTexture(renderer);
    pass.winSize = WindowMetrics::ofWindow().sizeInPoints;
    pass.cullsToWindow = true;
    return pass;
}

// Scripts call begin, end, the clears and saveToFile at any time, also on a render texture that
// is released before the frame renders: the renderer keeps the texture, whose members the queued
// commands are, until the frame has rendered or the renderer is gone.
void RenderTexture::queue(Renderer& renderer, CustomCommand& command,
                          std::function<void(Renderer*)> step)
{
    renderer.keepUntilRendered(this);
    command.init(_globalZOrder);
    command.func = std::move(step);
    renderer.addCommand(&command);
}

// The texture draws in a pass of its own, at visit time (what the nodes visited before end are
// culled against) as when its commands run (what they draw with).
void RenderTexture::begin()
{
    if (!isInitialised())
        return;
    Renderer* renderer = Renderer::windowRendererFor("RenderTexture::begin");
    if (!renderer)
        return;
    MatrixStack& matrices = renderer->getMatrixStack();
    _projectionMatrix = matrices.get(MatrixStackType::PROJECTION);
    matrices.push(MatrixStackType::MODELVIEW);
    // Kept for onBegin, which loads it again: by the time the commands run, end has already popped
    // this entry.
    _transformMatrix = matrices.get(MatrixStackType::MODELVIEW);
    renderer->pushFrameState(passForTexture(*renderer));

    // The group command goes into the current queue, and pushGroup then sends later commands to
    // the group's own queue. The begin command is queued after that, so it is the first in the
    // group and binds the framebuffer before anything draws.
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    renderer->pushGroup(_groupCommand.getRenderQueueID());
    queue(*renderer, _beginCommand, [this](Renderer* running) { onBegin(*running); });
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue)
{
    beginWithClear(r, g, b, a, depthValue, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue,
                                   int stencilValue)
{
    beginWithClear(r, g, b, a, depthValue, stencilValue,
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue,
                                   int stencilValue, GLbitfield flags)
{
    if (!isInitialised())
        return;
    // Stored in members because the clear happens later, when onClear runs; _clearFlags selects
    // the buffers it touches.
    _clearColor = Color4F(r, g, b, a);
    _clearDepth = depthValue;
    _clearStencil = stencilValue;
    _clearFlags = flags;
    begin();
    Renderer* renderer = Renderer::getWindowRenderer();
    if (!renderer)
        return;
    // Queued after begin's own command, so the texture's framebuffer is bound when the clear runs.
    queue(*renderer, _beginWithClearCommand, [this](Renderer*) { onClear(); });
}

void RenderTexture::end()
{
    if (!isInitialised())
        return;
    Renderer* renderer = Renderer::windowRendererFor("RenderTexture::end");
    if (!renderer)
        return;
    // Has to be queued before popGroup so that it ends the group; after the pop it would go to the
    // outer queue. The pops then undo the pushes made in begin.
    queue(*renderer, _endCommand, [this](Renderer* running) { onEnd(*running); });
    renderer->popGroup();
    renderer->popFrameState();
    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
}

// An empty begin and end pair: the clear is the only work between binding the framebuffer and
// restoring the old one.
void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depthValue)
{
    if (!isInitialised())
        return;
    _clearDepth = depthValue;
    begin();
    Renderer* renderer = Renderer::getWindowRenderer();
    if (!renderer)
        return;
    // Sits between begin and end so that it clears the texture's depth buffer and not that of the
    // framebuffer bound before.
    queue(*renderer, _clearDepthCommand, [this](Renderer*) { onClearDepth(); });
    end();
}

void RenderTexture::clearStencil(int stencilValue)
{
    if (!isInitialised())
        return;
    _clearStencil = stencilValue;
    begin();
    Renderer* renderer = Renderer::getWindowRenderer();
    if (!renderer)
        return;
    queue(*renderer, _clearStencilCommand, [this](Renderer*) { onClearStencil(); });
    end();
}

// Attaches the copy, clears, then attaches the real texture again, so the colour clear hits the
// copy and the drawn pixels survive. The attachment calls act on the bound framebuffer, so callers
// must bind _framebuffer first. Without a copy this does nothing.
void RenderTexture::clearTileMemory()
{
    if (!_textureCopy || !hasTileMemory())
        return;
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                             _textureCopy->getName(), 0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                             _texture->getName(), 0);
}

void RenderTexture::onBegin(Renderer& renderer)
{
    // The pass and matrix pushed in begin are gone when the commands run, so they are set up once
    // more here; onEnd pops them.
    renderer.pushFrameState(passForTexture(renderer));
    renderer.getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer.getMatrixStack().load(MatrixStackType::MODELVIEW, _transformMatrix);

    gl::GetIntegerv(GL_VIEWPORT, _savedViewport);
    const float viewportWidth = _fullViewport.size.width;
    const float viewportHeight = _fullViewport.size.height;
    // Shifts the viewport so that the point _rtTextureRect.origin falls on the texture's corner.
    // With a full rectangle 100 points wide, a viewport of 200 pixels and origins 0 and 30, x is
    // 200 / 100 * (0 - 30) = -60. With the default rectangles both offsets are 0.
    const float x =
        viewportWidth / _fullRect.size.width * (_fullRect.origin.x - _rtTextureRect.origin.x);
    const float y =
        viewportHeight / _fullRect.size.height * (_fullRect.origin.y - _rtTextureRect.origin.y);
    gl::Viewport(GLint(x), GLint(y), GLsizei(viewportWidth), GLsizei(viewportHeight));

    // Asked at run time, because the framebuffer bound now may differ from the one bound during
    // init. onEnd binds this one again.
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFramebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    clearTileMemory();
}

// Puts back the framebuffer and viewport that onBegin saved and pops what it pushed, so it must
// run after it.
void RenderTexture::onEnd(Renderer& renderer)
{
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(_oldFramebuffer));
    gl::Viewport(_savedViewport[0], _savedViewport[1], _savedViewport[2], _savedViewport[3]);
    renderer.getMatrixStack().pop(MatrixStackType::MODELVIEW);
    renderer.popFrameState();
}

// Clear values are global GL state, so each one is saved, set for this clear and put back. Only
// the buffers named in _clearFlags take part: with the colour bit alone, the depth and stencil
// values are neither read nor written.
void RenderTexture::onClear()
{
    GLfloat oldColor[4] = {0, 0, 0, 0};
    GLfloat oldDepth = 0;
    GLint oldStencil = 0;
    if (_clearFlags & GL_COLOR_BUFFER_BIT)
    {
        gl::GetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
        gl::ClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    }
    if (_clearFlags & GL_DEPTH_BUFFER_BIT)
    {
        gl::GetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
        gl::ClearDepthf(_clearDepth);
    }
    if (_clearFlags & GL_STENCIL_BUFFER_BIT)
    {
        gl::GetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencil);
        gl::ClearStencil(_clearStencil);
    }
    gl::Clear(_clearFlags);
    if (_clearFlags & GL_COLOR_BUFFER_BIT)
        gl::ClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
    if (_clearFlags & GL_DEPTH_BUFFER_BIT)
        gl::ClearDepthf(oldDepth);
    if (_clearFlags & GL_STENCIL_BUFFER_BIT)
        gl::ClearStencil(oldStencil);
}

// Clears depth alone and ignores _clearFlags, which may still hold the choice of an earlier
// beginWithClear.
void RenderTexture::onClearDepth()
{
    GLfloat oldDepth = 0;
    gl::GetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
    gl::ClearDepthf(_clearDepth);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::ClearDepthf(oldDepth);
}

void RenderTexture::onClearStencil()
{
    GLint oldStencil = 0;
    gl::GetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencil);
    gl::ClearStencil(_clearStencil);
    gl::Clear(GL_STENCIL_BUFFER_BIT);
    gl::ClearStencil(oldStencil);
}

// Of the children only the sprite is visited here, since it shows the texture on screen. The
// others are drawn into the texture by draw, and only when _autoDraw is on.
void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || !isVisitableByVisitingCamera(renderer))
        return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(MatrixStackType::MODELVIEW, _modelViewTransform);
    if (_sprite)
        _sprite->visit(renderer, _modelViewTransform, flags);
    draw(renderer, _modelViewTransform, flags);
    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_autoDraw || !isInitialised())
        return;
    begin();
    // Clears with the values and flags stored last, before the children are drawn afresh.
    queue(*renderer, _clearCommand, [this](Renderer*) { onClear(); });
    sortAllChildren();
    for (Node* child : _children)
    {
        // The sprite samples the very texture being drawn into, so drawing it here would make the
        // texture read from itself.
        if (child != _sprite)
            child->visit(renderer, transform, flags);
    }
    end();
}

// Reads the pixels right away, so commands still waiting in the renderer are not in the picture.
// The result is null without a texture; otherwise the caller has to release the image.
Image* RenderTexture::newImage(bool flipImage)
{
    if (!_texture || !isInitialised())
        return nullptr;
    // The content size leaves out the padding added when the sides were rounded up to powers of
    // two.
    const Size size = _texture->getContentSizeInPixels();
    const int width = int(size.width);
    const int height = int(size.height);

    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFramebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    clearTileMemory();
    Image* image = newImageFromFramebuffer(width, height, flipImage);
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(_oldFramebuffer));
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback)
{
    std::string lowered = fileName;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // ".png" is looked for anywhere in the name and in any case, so "Shot.PNG" is saved as PNG.
    // Other names are saved as JPG, which has no alpha channel, so isRGBA is passed as false.
    if (lowered.find(".png") != std::string::npos)
        return saveToFile(fileName, Image::Format::PNG, isRGBA, std::move(callback));
    return saveToFile(fileName, Image::Format::JPG, false, std::move(callback));
}

// True means the save was queued, not that the file exists: the writing happens when the command
// runs, and a failure there is only logged.
bool RenderTexture::saveToFile(const std::string& fileName, Image::Format, bool isRGBA,
                               SaveCallback callback)
{
    if (!isSafeFileName(fileName))
    {
        log("RenderTexture: refused to save as \"%s\": the name must stay inside the writable "
            "folder",
            fileName.c_str());
        return false;
    }
    if (!_texture || !isInitialised())
    {
        log("RenderTexture: nothing to save as \"%s\": the render texture has no texture",
            fileName.c_str());
        return false;
    }
    // Set after the checks above, so a call they refuse does not replace the callback of an
    // earlier save.
    _saveFileCallback = std::move(callback);
    const std::string fullPath = FileUtils::getInstance()->getWritablePath() + fileName;
    Renderer* renderer = Renderer::windowRendererFor("RenderTexture::saveToFile");
    if (!renderer)
        return false;
    // The path is captured by value because the step runs after this method has returned.
    queue(*renderer, _saveToFileCommand,
          [this, fullPath, isRGBA](Renderer*) { onSaveToFile(fullPath, isRGBA); });
    return true;
}

void RenderTexture::onSaveToFile(const std::string& fullPath, bool isRGBA)
{
    // Asks for a flipped image, since the framebuffer gives its rows from the bottom up. The image
    // is reference counted, so the deleter calls release instead of delete.
    std::unique_ptr<Image, void (*)(Image*)> image(newImage(true), [](Image* i) {
        if (i)
            i->release();
    });
    if (!image || !image->saveToFile(fullPath, !isRGBA))
    {
        log("RenderTexture: could not write %s", fullPath.c_str());
        return;
    }
    // Reached only after a successful write, so the callback is not told of a failed one.
    if (_saveFileCallback)
        _saveFileCallback(this, fullPath);
}

} // namespace kite
