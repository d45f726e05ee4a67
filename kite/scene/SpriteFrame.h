#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

#include <string>

namespace kite {

class Texture2D;

// One image inside a texture: its rectangle, whether it is stored turned by 90 degrees, the offset of
// the trimmed image from the centre of the untrimmed one, and the untrimmed size. Geometry is kept in
// points and in pixels; a setter of one form recomputes the other with the current content scale
// factor (the original-size setters excepted). A frame holds its texture, or only the texture's file
// name, which it then looks up in the texture cache on every request.
class SpriteFrame : public Ref, public Clonable
{
public:
    // The rect in points; not rotated, no offset, the rect's size as the original size.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // Every value in pixels.
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    SpriteFrame() = default;
    ~SpriteFrame() override;

    // Both take pixel values and return true.
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    bool initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize);

    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect);
    const Rect& getRectInPixels() const { return _rectInPixels; }
    void setRectInPixels(const Rect& rectInPixels);
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset);
    const Vec2& getOffsetInPixels() const { return _offsetInPixels; }
    void setOffsetInPixels(const Vec2& offsetInPixels);
    // The two original-size setters set their own form only.
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& originalSize) { _originalSize = originalSize; }
    const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }
    void setOriginalSizeInPixels(const Size& originalSizeInPixels)
    {
        _originalSizeInPixels = originalSizeInPixels;
    }

    // The held texture; else, with a file name, the texture cache's (null when the image cannot load).
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);

    // An autoreleased copy whose point values are recomputed from the pixel values.
    SpriteFrame* clone() const override;

private:
    void storeGeometry(const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize);

    Vec2 _offset;
    Size _originalSize;
    Rect _rectInPixels;
    bool _rotated = false;
    Rect _rect;
    Vec2 _offsetInPixels;
    Size _originalSizeInPixels;
    Texture2D* _texture = nullptr;
    std::string _textureFilename;
};

} // namespace kite
