// Sprite creation, texture, rectangle, frames, colour and drawing; batch mode is in SpriteBatchMode.cpp.
#include "kite/scene/Sprite.h"

#include "kite/platform/Image.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Animation.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/ContentScale.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kite {

namespace {

// The key whiteTexture both looks the texture up by and stores it under; with two different
// strings each call would make another texture.
const char* const kWhiteTextureKey = "/kt_2x2_white_image";

// The frame of that name in the sprite-frame cache; null, with a log line, when there is none.
SpriteFrame* spriteFrameByName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
        log("Sprite: no sprite frame named '%s'", name.c_str());
    return frame;
}

// new, init, autorelease; null (and the sprite deleted) when the init fails.
Sprite* finishCreation(Sprite* sprite, bool initialised)
{
    if (!initialised)
    {
        // The sprite has not been handed to anyone yet, so it is deleted outright; its destructor
        // gives back a texture or frame the init had already retained.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

// ---- creation --------------------------------------------------------------------------------

Sprite::Sprite()
{
    // The flag is false already. The call is for its other effect: it sets _transformSetHookArmed,
    // so that a transform setter can mark the sprite.
    setRecursiveDirty(false);
}

// Gives back the two references taken through assignRetained. The atlas is not among them, as
// setTextureAtlas stores a plain pointer.
Sprite::~Sprite()
{
    if (_spriteFrame)
        _spriteFrame->release();
    if (_texture)
        _texture->release();
}

// init passes on a null texture, which becomes the white one, so only a failing Node::init makes
// this return null.
Sprite* Sprite::create()
{
    auto* sprite = new Sprite();
    return finishCreation(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename)
{
    auto* sprite = new Sprite();
    return finishCreation(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    auto* sprite = new Sprite();
    return finishCreation(sprite, sprite->initWithFile(filename, rect));
}

// A null texture gives a null sprite, because the init used here refuses it; the overload with a
// rectangle accepts null and shows the white texture instead.
Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    auto* sprite = new Sprite();
    return finishCreation(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    auto* sprite = new Sprite();
    return finishCreation(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame)
        return nullptr;
    auto* sprite = new Sprite();
    return finishCreation(sprite, sprite->initWithSpriteFrame(spriteFrame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& spriteFrameName)
{
    // An unknown name arrives as a null frame, which gives a null sprite without a second log
    // line.
    return createWithSpriteFrame(spriteFrameByName(spriteFrameName));
}

// ---- initialisation --------------------------------------------------------------------------

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture)
    {
        log("Sprite: initWithTexture: the texture is null");
        return false;
    }
    // The whole texture, in points: a sprite's rectangles stay in points until setTextureCoords
    // converts them.
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    bool result = false;
    if (Node::init())
    {
        // Cleared ahead of the setters below: while a batch is set, setTexture ignores its
        // argument and setTextureCoords measures the atlas's texture.
        _batchNode = nullptr;
        setRecursiveDirty(false);
        setDirty(false);
        _opacityModifyRGB = true;
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        _flippedX = _flippedY = false;
        setAnchorPoint(Vec2(0.5f, 0.5f));
        _offsetPosition = Vec2::ZERO;

        _quad = V3F_C4B_T2F_Quad{};
        // Written by hand because _opacityModifyRGB was set above without a call to updateColor.
        // With a premultiplied texture setOpacityModifyRGB finds the flag unchanged and returns
        // early, so nothing else here would fill in the colours.
        const Color4B white(255, 255, 255, 255);
        _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = white;

        // The quad is transformed on the CPU, so the program needs no model-view matrix.
        setGLProgramState(
            GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP"));
        // The texture goes first: setTextureRect divides by its size in pixels to get the texture
        // coordinates.
        setTexture(texture);
        setTextureRect(rect, rotated, rect.size);
        setBatchNode(nullptr);
        result = true;
    }
    setRecursiveDirty(true);
    setDirty(true);
    return result;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame)
    {
        log("Sprite: initWithSpriteFrame: the frame is null");
        return false;
    }
    // The init has to come first, since it shows the rectangle unrotated and untrimmed;
    // setSpriteFrame then puts in the frame's rotation, trim offset and original size.
    bool result = initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect());
    setSpriteFrame(spriteFrame);
    return result;
}

bool Sprite::initWithSpriteFrameName(const std::string& spriteFrameName)
{
    return initWithSpriteFrame(spriteFrameByName(spriteFrameName));
}

// A file that cannot be loaded has the texture cache's line.
bool Sprite::initWithFile(const std::string& filename)
{
    Texture2D* texture = NodeServices::get().textureCache->addImage(filename);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = NodeServices::get().textureCache->addImage(filename);
    // The null check decides the outcome: this init takes a null texture for the white one, so
    // without it a file that failed to load would give a white sprite and true.
    return texture && initWithTexture(texture, rect);
}

// ---- texture ---------------------------------------------------------------------------------

void Sprite::setTexture(const std::string& filename)
{
    // Outside a batch a failed load ends with the white texture and an empty rectangle. Keeping
    // the old rectangle would leave a white box on the screen.
    Texture2D* texture = NodeServices::get().textureCache->addImage(filename);
    setTexture(texture);
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

// A sprite always draws with some texture: without one it is a white rectangle.
Texture2D* Sprite::whiteTexture()
{
    TextureCache* cache = NodeServices::get().textureCache;
    // Later calls end here, so the pixels are made once for as long as the cache keeps the
    // texture. The caller gets no reference of its own.
    if (Texture2D* texture = cache->getTextureForKey(kWhiteTextureKey))
        return texture;
    // Two by two pixels of four bytes each make the 16 bytes.
    unsigned char pixels[16];
    std::fill(std::begin(pixels), std::end(pixels), 0xFF);
    auto* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithRawData(pixels, sizeof(pixels), 2, 2, 8, false))
        texture = cache->addImage(image, kWhiteTextureKey);
    // The image is needed only to fill the texture, so it is released whether or not its init
    // worked. After a failure the result is null, and setTextureCoords then leaves the coordinates
    // alone.
    image->release();
    return texture;
}

// The rectangle and the texture coordinates stay as they were. The coordinates are fractions of
// the old texture's size, so a texture of another size needs a setTextureRect call afterwards.
void Sprite::setTexture(Texture2D* texture)
{
    if (!texture)
        texture = whiteTexture();
    // In a batch the batch's texture is drawn whatever the sprite holds.
    if (_batchNode || texture == _texture)
        return;
    assignRetained(_texture, texture);
    updateBlendFunc();
}

// Overwrites whatever setBlendFunc was given, so a custom blend function has to be set after the
// texture, not before.
void Sprite::updateBlendFunc()
{
    const bool premultiplied = _texture && _texture->hasPremultipliedAlpha();
    _blendFunc = BlendFunc::alphaBlend(premultiplied);
    setOpacityModifyRGB(premultiplied);
}

// ---- rectangle -------------------------------------------------------------------------------

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// Gives the node the untrimmed size and places the trimmed rectangle inside it. With an untrimmed
// size of 100 x 80, a 60 x 40 rectangle and an offset of (5, -10) from the centre, the lower left
// corner lands at (5 + 20, -10 + 20) = (25, 10). Flipped in x it lands at (-5 + 20, 10) = (15,
// 10).
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rectRotated = rotated;
    // The content size and _rect must both be in place before the offset is worked out below,
    // which reads them.
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    Vec2 relativeOffset = _unflippedOffsetPositionFromCenter;
    if (_flippedX)
        relativeOffset.x = -relativeOffset.x;
    if (_flippedY)
        relativeOffset.y = -relativeOffset.y;
    _offsetPosition.x = relativeOffset.x + (_contentSize.width - _rect.size.width) / 2;
    _offsetPosition.y = relativeOffset.y + (_contentSize.height - _rect.size.height) / 2;

    // In a batch the corners have to be in the batch node's space, so the mark leaves them to
    // updateTransform. Alone, they stay in the sprite's own space and can be set now.
    if (_batchNode)
        setDirty(true);
    else
        resetVertexPositions();
}

void Sprite::resetVertexPositions()
{
    const float x1 = _offsetPosition.x;
    const float y1 = _offsetPosition.y;
    // With an offset of (25, 10) and a 60 x 40 rectangle the corners run from (25, 10) to (85,
    // 50).
    const float x2 = x1 + _rect.size.width;
    const float y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0);
    _quad.br.vertices = Vec3(x2, y1, 0);
    _quad.tl.vertices = Vec3(x1, y2, 0);
    _quad.tr.vertices = Vec3(x2, y2, 0);
}

void Sprite::setTextureCoords(const Rect& rectInPoints)
{
    const Rect rect = contentscale::toPixels(rectInPoints);
    // A batch draws with its atlas's texture whatever _texture holds, so the fractions must be
    // taken of that one.
    Texture2D* texture = _batchNode ? _textureAtlas->getTexture() : _texture;
    if (!texture)
        return;
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());

    // A rotated rect is stored turned a quarter clockwise: the picture's height runs along the
    // texture's x, and its flips swap the texture's other axis.
    const Size extent = _rectRotated ? Size(rect.size.height, rect.size.width) : rect.size;
    // On a texture 256 pixels wide, a rectangle at x = 64 that is 32 wide runs from 0.25 to 0.375.
    // A rotated rectangle of 30 x 50 covers 50 pixels across the texture and 30 down it.
    float left = rect.origin.x / width;
    float right = (rect.origin.x + extent.width) / width;
    float top = rect.origin.y / height;
    float bottom = (rect.origin.y + extent.height) / height;
    if (_rectRotated ? _flippedY : _flippedX)
        std::swap(left, right);
    if (_rectRotated ? _flippedX : _flippedY)
        std::swap(top, bottom);
    // Turned, each corner shows what lies at its clockwise neighbour unturned.
    const Tex2F leftTop(left, top), leftBottom(left, bottom);
    const Tex2F rightTop(right, top), rightBottom(right, bottom);
    _quad.bl.texCoords = _rectRotated ? leftTop : leftBottom;
    _quad.br.texCoords = _rectRotated ? leftBottom : rightBottom;
    _quad.tl.texCoords = _rectRotated ? rightTop : leftTop;
    _quad.tr.texCoords = _rectRotated ? rightBottom : rightTop;
}

// ---- frames ----------------------------------------------------------------------------------

void Sprite::setSpriteFrame(const std::string& spriteFrameName)
{
    if (SpriteFrame* frame = spriteFrameByName(spriteFrameName))
        setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* newFrame)
{
    if (!newFrame)
    {
        log("Sprite: setSpriteFrame: the frame is null");
        return;
    }
    assignRetained(_spriteFrame, newFrame);
    // Stored ahead of setTextureRect, which reads it. It is kept unflipped, so that flipping twice
    // gives the same offset back.
    _unflippedOffsetPositionFromCenter = newFrame->getOffset();

    Texture2D* texture = newFrame->getTexture();
    if (texture != _texture)
        setTexture(texture);

    _rectRotated = newFrame->isRotated();
    setTextureRect(newFrame->getRect(), _rectRotated, newFrame->getOriginalSize());
}

// Compares what is shown and not the frame pointer: an equal frame built elsewhere counts as
// displayed. Textures are matched by their GL name, with 0 for none.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame)
        return false;
    Texture2D* texture = frame->getTexture();
    const GLuint frameName = texture ? texture->getName() : 0;
    const GLuint ownName = _texture ? _texture->getName() : 0;
    return frame->getRect().equals(_rect) && frameName == ownName
           && frame->getOffset().equals(_unflippedOffsetPositionFromCenter);
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    // The sprite keeps these values in points and hands them over in pixels. The content size goes
    // in as the untrimmed size, so the trim is carried over.
    return SpriteFrame::createWithTexture(
        _texture, contentscale::toPixels(_rect), _rectRotated,
        contentscale::toPixels(_unflippedOffsetPositionFromCenter),
        contentscale::toPixels(_contentSize));
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex)
{
    Animation* animation = AnimationCache::getInstance()->getAnimation(animationName);
    if (!animation)
    {
        log("Sprite: no animation named '%s'", animationName.c_str());
        return;
    }
    const Vector<AnimationFrame*>& frames = animation->getFrames();
    // The index is signed, so a negative one has to be caught here before it reaches at().
    if (frameIndex < 0 || frameIndex >= frames.size())
    {
        log("Sprite: animation '%s' has no frame %zd", animationName.c_str(), frameIndex);
        return;
    }
    setSpriteFrame(frames.at(frameIndex)->getSpriteFrame());
}

// ---- flipping --------------------------------------------------------------------------------

void Sprite::setFlippedX(bool flippedX)
{
    if (_flippedX == flippedX)
        return;
    _flippedX = flippedX;
    // The rectangle stays, but the trim offset and the texture coordinates both depend on the flip
    // and are worked out again. Passing _contentSize, not the rectangle's size, keeps the node of
    // a trimmed sprite at its full size.
    setTextureRect(_rect, _rectRotated, _contentSize);
}

void Sprite::setFlippedY(bool flippedY)
{
    if (_flippedY == flippedY)
        return;
    _flippedY = flippedY;
    setTextureRect(_rect, _rectRotated, _contentSize);
}

// ---- colour ----------------------------------------------------------------------------------

void Sprite::setOpacityModifyRGB(bool modify)
{
    if (_opacityModifyRGB == modify)
        return;
    // The quad holds colours already multiplied or not, so a change of the flag has to rebuild
    // them.
    _opacityModifyRGB = modify;
    updateColor();
}

void Sprite::updateColor()
{
    Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    // Premultiplied textures need premultiplied vertex colours to fade.
    if (_opacityModifyRGB)
    {
        // Red 200 at opacity 128 gives 200 * 128 / 255 = 100.39, cut to 100; at opacity 255 the
        // colour is unchanged.
        color.r = static_cast<uint8_t>(color.r * _displayedOpacity / 255.0f);
        color.g = static_cast<uint8_t>(color.g * _displayedOpacity / 255.0f);
        color.b = static_cast<uint8_t>(color.b * _displayedOpacity / 255.0f);
    }
    _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = color;

    // Alone, the sprite hands _quad itself to its command, so the new colours need no further
    // step.
    if (!_batchNode)
        return;
    // The batch draws from its atlas, so the quad is copied there; a sprite without a slot yet is
    // marked, which leaves the writing to updateTransform.
    if (_atlasIndex != INDEX_NOT_INITIALIZED)
        writeQuadToAtlas();
    else
        setDirty(true);
}

// ---- drawing ---------------------------------------------------------------------------------

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // Culling is worked out again only when the transform changed.
    if (flags & TRANSFORM_DIRTY_BIT)
        _insideBounds = renderer->checkVisibility(transform, _contentSize);
    // The answer is kept from the last changed transform, so a sprite out of view queues nothing
    // for as long as it stays put.
    if (!_insideBounds)
        return;
    const GLuint textureName = _texture ? _texture->getName() : 0;
    // The world matrix of the visit stays put until the frame is rendered: the command points at
    // it instead of copying it. Any other matrix is copied.
    if (&transform == &_modelViewTransform)
        _quadCommand.initSharingTransform(_globalZOrder, textureName, getGLProgramState(),
                                          _blendFunc, &_quad, 1, transform, flags);
    else
        _quadCommand.init(_globalZOrder, textureName, getGLProgramState(), _blendFunc, &_quad, 1,
                          transform, flags);
    // The command is a member passed by address and was itself given the address of _quad, so the
    // sprite has to outlive the rendering of the frame.
    renderer->addCommand(&_quadCommand);
}

std::string Sprite::getDescription() const
{
    Texture2D* texture = _batchNode ? _textureAtlas->getTexture() : _texture;
    const int textureID = texture ? static_cast<int>(texture->getName()) : 0;
    return "<Sprite | Tag = " + std::to_string(_tag) + ", TextureID = " + std::to_string(textureID)
           + ">";
}

} // namespace kite
