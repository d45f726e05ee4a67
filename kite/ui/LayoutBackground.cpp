/*
 * Manages what is drawn behind a layout's children: a solid or gradient colour layer, and an image
 * above it. The colour setters store a value first and pass it on only if a renderer exists, so
 * they can be called before or after the type is chosen; a new colour renderer starts from the
 * stored values. At most one of the two colour renderers exists, the one _colorType names. The
 * image sprite is kept when the image changes and is dropped by removeBackGroundImage.
 */
#include "kite/scene/LayerColor.h"
#include "kite/scene/LayerGradient.h"
#include "kite/ui/Layout.h"
#include "kite/ui/Scale9Sprite.h"

namespace kite::ui {

namespace {
// Local z orders of the background renderers among the protected children: behind the content.
constexpr int kColorZ = -2;
// One above the colour, so the image covers it.
constexpr int kImageZ = -1;
constexpr int kBackGroundTag = -1;
} // namespace

// ---- colour -----------------------------------------------------------------------------------

void Layout::setBackGroundColorType(BackGroundColorType type)
{
    if (_colorType == type)
        return;
    // Both flags are taken from the old type, before it is overwritten. Leaving SOLID gives
    // dropSolid true and dropGradient false, and leaving GRADIENT the reverse; leaving NONE gives
    // both, but then neither pointer is set.
    const bool dropSolid = _colorType != BackGroundColorType::GRADIENT;
    const bool dropGradient = _colorType != BackGroundColorType::SOLID;
    if (dropSolid && _colorRender)
    {
        removeProtectedChild(_colorRender, true);
        // Cleared because the colour setters and resizeBackGrounds take a non-null pointer to mean
        // a live renderer.
        _colorRender = nullptr;
    }
    if (dropGradient && _gradientRender)
    {
        removeProtectedChild(_gradientRender, true);
        _gradientRender = nullptr;
    }
    _colorType = type;
    switch (type)
    {
    case BackGroundColorType::SOLID:
        _colorRender = LayerColor::create();
        _colorRender->setContentSize(_contentSize);
        _colorRender->setOpacity(_colorOpacity);
        _colorRender->setColor(_color);
        addProtectedChild(_colorRender, kColorZ, kBackGroundTag);
        break;
    case BackGroundColorType::GRADIENT:
        _gradientRender = LayerGradient::create();
        _gradientRender->setContentSize(_contentSize);
        _gradientRender->setOpacity(_colorOpacity);
        _gradientRender->setStartColor(_startColor);
        _gradientRender->setEndColor(_endColor);
        _gradientRender->setVector(_alongVector);
        addProtectedChild(_gradientRender, kColorZ, kBackGroundTag);
        break;
    case BackGroundColorType::NONE:
        break;
    }
}

void Layout::setBackGroundColor(const Color3B& color)
{
    _color = color;
    if (_colorRender)
        _colorRender->setColor(color);
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor)
{
    _startColor = startColor;
    _endColor = endColor;
    if (_gradientRender)
    {
        _gradientRender->setStartColor(startColor);
        _gradientRender->setEndColor(endColor);
    }
}

void Layout::setBackGroundColorOpacity(uint8_t opacity)
{
    _colorOpacity = opacity;
    switch (_colorType)
    {
    // Relies on setBackGroundColorType, which makes the matching renderer whenever it sets this
    // type.
    case BackGroundColorType::SOLID:
        _colorRender->setOpacity(opacity);
        break;
    case BackGroundColorType::GRADIENT:
        _gradientRender->setOpacity(opacity);
        break;
    case BackGroundColorType::NONE:
        break;
    }
}

void Layout::setBackGroundColorVector(const Vec2& vector)
{
    _alongVector = vector;
    if (_gradientRender)
        _gradientRender->setVector(vector);
}

// ---- image ------------------------------------------------------------------------------------

void Layout::addBackGroundImage()
{
    _backGroundImage = Scale9Sprite::create();
    _backGroundImage->setScale9Enabled(false);
    addProtectedChild(_backGroundImage, kImageZ, kBackGroundTag);
    _backGroundImage->setPosition(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
}

void Layout::setBackGroundImage(const std::string& name, TextureSource source)
{
    if (name.empty())
        return;
    // The sprite may already exist without an image, made by setBackGroundImageScale9Enabled. A
    // new one starts plain and takes the stored mode.
    if (!_backGroundImage)
    {
        addBackGroundImage();
        _backGroundImage->setScale9Enabled(_backGroundScale9Enabled);
    }
    _backGroundImageFileName = name;
    _bgImageTexType = source;
    loadBackGroundImage();
}

void Layout::loadBackGroundImage()
{
    switch (_bgImageTexType)
    {
    case TextureSource::FILE:
        _backGroundImage->initWithFile(_backGroundImageFileName);
        break;
    case TextureSource::SPRITE_FRAME:
        _backGroundImage->initWithSpriteFrameName(_backGroundImageFileName);
        break;
    }
    if (_backGroundScale9Enabled)
        _backGroundImage->setPreferredSize(_contentSize);
    _backGroundImageTextureSize = _backGroundImage->getContentSize();
    _backGroundImage->setPosition(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    // Applied after each load, so a colour or opacity chosen before there was an image, or for an
    // earlier one, holds for this one too.
    _backGroundImage->setColor(_backGroundImageColor);
    _backGroundImage->setOpacity(_backGroundImageOpacity);
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    if (_backGroundScale9Enabled == enabled)
        return;
    // Set before the calls below, because loadBackGroundImage and setBackGroundImageCapInsets both
    // test it.
    _backGroundScale9Enabled = enabled;
    if (!_backGroundImage)
    {
        addBackGroundImage();
        if (!_backGroundImageFileName.empty())
            loadBackGroundImage();
    }
    _backGroundImage->setScale9Enabled(enabled);
    // Insets given while the image was plain were only stored; this passes them on when the mode
    // is switched on.
    setBackGroundImageCapInsets(_backGroundImageCapInsets);
    // A nine-slice image stretches over the whole layout.
    if (enabled)
        _backGroundImage->setPreferredSize(_contentSize);
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets)
{
    _backGroundImageCapInsets = capInsets;
    if (_backGroundImage && _backGroundScale9Enabled)
        _backGroundImage->setCapInsets(capInsets);
}

void Layout::removeBackGroundImage()
{
    if (!_backGroundImage)
        return;
    removeProtectedChild(_backGroundImage, true);
    _backGroundImage = nullptr;
    // With the name gone, a later mode switch makes an empty sprite instead of loading the old
    // image. Colour and opacity stay stored for the next one.
    _backGroundImageFileName.clear();
    _backGroundImageTextureSize = Size::ZERO;
}

void Layout::setBackGroundImageColor(const Color3B& color)
{
    _backGroundImageColor = color;
    if (_backGroundImage)
        _backGroundImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(uint8_t opacity)
{
    _backGroundImageOpacity = opacity;
    if (_backGroundImage)
        _backGroundImage->setOpacity(opacity);
}

void Layout::resizeBackGrounds()
{
    if (_backGroundImage)
    {
        // A layout of 200 by 100 puts the sprite at (100, 50). A plain image is only moved; a
        // nine-slice one is also given the layout's size.
        _backGroundImage->setPosition(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
        if (_backGroundScale9Enabled)
            _backGroundImage->setPreferredSize(_contentSize);
    }
    if (_colorRender)
        _colorRender->setContentSize(_contentSize);
    if (_gradientRender)
        _gradientRender->setContentSize(_contentSize);
}

} // namespace kite::ui
