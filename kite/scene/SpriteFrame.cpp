/*
 * Builds frames and keeps their point and pixel geometry in step. Each factory runs through an
 * init method, which settles the texture source first and then hands pixel values to
 * storeGeometry, where the point values are derived. A later setter converts just its own value,
 * with the scale factor in force at that moment, so existing frames keep their old point values
 * when the factor changes.
 */
#include "kite/scene/SpriteFrame.h"

#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/ContentScale.h"
#include "kite/scene/NodeServices.h"

namespace kite {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    // With a scale factor of 2, a rect of 50 by 30 points becomes 100 by 60 pixels, and that size
    // also serves as the untrimmed size.
    const Rect pixels = contentscale::toPixels(rect);
    return create(filename, pixels, false, Vec2::ZERO, pixels.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize)
{
    auto* frame = new SpriteFrame();
    frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    const Rect pixels = contentscale::toPixels(rect);
    return createWithTexture(texture, pixels, false, Vec2::ZERO, pixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize)
{
    auto* frame = new SpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame()
{
    // Gives up the reference taken by setTexture; a frame known only by its file name holds none.
    if (_texture)
        _texture->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize)
{
    setTexture(texture);
    storeGeometry(rect, rotated, offset, originalSize);
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect,
                                          bool rotated, const Vec2& offset,
                                          const Size& originalSize)
{
    // Drops a texture held from an earlier init: getTexture prefers a held texture and would never
    // reach the new file name.
    setTexture(nullptr);
    _textureFilename = filename;
    storeGeometry(rect, rotated, offset, originalSize);
    return true;
}

void SpriteFrame::storeGeometry(const Rect& rect, bool rotated, const Vec2& offset,
                                const Size& originalSize)
{
    setRectInPixels(rect);
    setOffsetInPixels(offset);
    _originalSizeInPixels = originalSize;
    // Converted here because the original-size setters do not convert.
    _originalSize = contentscale::toPoints(originalSize);
    _rotated = rotated;
}

void SpriteFrame::setRect(const Rect& rect)
{
    _rect = rect;
    _rectInPixels = contentscale::toPixels(rect);
}

void SpriteFrame::setRectInPixels(const Rect& rectInPixels)
{
    _rectInPixels = rectInPixels;
    _rect = contentscale::toPoints(rectInPixels);
}

void SpriteFrame::setOffset(const Vec2& offset)
{
    _offset = offset;
    _offsetInPixels = contentscale::toPixels(offset);
}

void SpriteFrame::setOffsetInPixels(const Vec2& offsetInPixels)
{
    _offsetInPixels = offsetInPixels;
    _offset = contentscale::toPoints(offsetInPixels);
}

Texture2D* SpriteFrame::getTexture()
{
    if (_texture)
        return _texture;
    // The result is not stored in _texture, so the lookup is repeated on the next call.
    if (!_textureFilename.empty())
        return NodeServices::get().textureCache->addImage(_textureFilename);
    return nullptr;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    assignRetained(_texture, texture);
}

SpriteFrame* SpriteFrame::clone() const
{
    auto* copy = new SpriteFrame();
    copy->initWithTextureFilename(_textureFilename, _rectInPixels, _rotated, _offsetInPixels,
                                  _originalSizeInPixels);
    // Must follow the init call, which clears the texture. With both texture and file name copied,
    // the clone finds its texture the same way as its source.
    copy->setTexture(_texture);
    copy->autorelease();
    return copy;
}

} // namespace kite
