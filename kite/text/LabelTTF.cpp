/*
 * Keeps the older system-font label interface working by forwarding to one inner Label. Setters
 * that can affect the size mark _contentDirty, and the next visit copies the inner label's size
 * into the wrapper before the node is drawn. Size and bounding-box queries copy it at once,
 * without waiting for a visit. Text, font and alignment are stored in the inner label alone, so
 * the getters read them back from there.
 */
#include "kite/text/LabelTTF.h"

#include "kite/text/Label.h"

#include <algorithm>

namespace kite {

LabelTTF::LabelTTF()
{
    // Created with the wrapper, so the methods below use _renderLabel without a null test.
    _renderLabel = Label::create();
    // Puts the inner label's corner at the wrapper's origin, while the wrapper itself is anchored
    // at its centre.
    _renderLabel->setAnchorPoint(Vec2::ZERO);
    addChild(_renderLabel);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // A colour or opacity set on the wrapper reaches the text by cascading, separately from the
    // fill colour, which is set on the inner label.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

LabelTTF::~LabelTTF() = default;

LabelTTF* LabelTTF::create()
{
    auto* label = new LabelTTF();
    label->autorelease();
    return label;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment)
{
    LabelTTF* label = create();
    // The result is not checked because initWithString returns true on every path.
    label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    return label;
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& text,
                                             const FontDefinition& definition)
{
    LabelTTF* label = create();
    label->initWithStringAndTextDefinition(text, definition);
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment)
{
    _renderLabel->setString(text);
    _renderLabel->setSystemFontSize(fontSize);
    _renderLabel->setDimensions(dimensions.width, dimensions.height);
    _renderLabel->setAlignment(hAlignment, vAlignment);
    _renderLabel->setSystemFontName(fontName);
    // This is the wrapper's own flag: it says that the copied size is out of date, not that the
    // text needs a new layout.
    _contentDirty = true;
    return true;
}

bool LabelTTF::initWithStringAndTextDefinition(const std::string& text,
                                               const FontDefinition& definition)
{
    _renderLabel->setFontDefinition(definition);
    _renderLabel->setString(text);
    _contentDirty = true;
    return true;
}

void LabelTTF::setTextDefinition(const FontDefinition& definition)
{
    _renderLabel->setFontDefinition(definition);
    _contentDirty = true;
}

const FontDefinition& LabelTTF::getTextDefinition() const
{
    return _renderLabel->getFontDefinition();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    _renderLabel->setSystemFontName(fontName);
    _contentDirty = true;
}

const std::string& LabelTTF::getFontName() const
{
    return _renderLabel->getSystemFontName();
}

void LabelTTF::setFontSize(float fontSize)
{
    _renderLabel->setSystemFontSize(fontSize);
    _contentDirty = true;
}

float LabelTTF::getFontSize() const
{
    return _renderLabel->getSystemFontSize();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    _renderLabel->setDimensions(dimensions.width, dimensions.height);
    _contentDirty = true;
}

const Size& LabelTTF::getDimensions() const
{
    return _renderLabel->getDimensions();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment hAlignment)
{
    // The inner label takes both alignments in one call, so the current vertical one is passed
    // back unchanged.
    _renderLabel->setAlignment(hAlignment, _renderLabel->getVerticalAlignment());
    _contentDirty = true;
}

TextHAlignment LabelTTF::getHorizontalAlignment() const
{
    return _renderLabel->getHorizontalAlignment();
}

void LabelTTF::setVerticalAlignment(TextVAlignment vAlignment)
{
    // As above, with the horizontal alignment kept.
    _renderLabel->setAlignment(_renderLabel->getHorizontalAlignment(), vAlignment);
    _contentDirty = true;
}

TextVAlignment LabelTTF::getVerticalAlignment() const
{
    return _renderLabel->getVerticalAlignment();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool)
{
    // A request above full opacity is full, not a wrapped-round faint shadow.
    const float alpha = std::clamp(opacity * 255.0f, 0.0f, 255.0f);
    // The shadow is black and its alpha is cut to a whole number: 0.5 gives 127, and 1.5 is
    // clamped to 255. The blur is passed along, but the inner label draws its shadows sharp.
    _renderLabel->enableShadow(Color4B(0, 0, 0, static_cast<uint8_t>(alpha)), offset,
                               static_cast<int>(blur));
    _contentDirty = true;
}

void LabelTTF::disableShadow(bool)
{
    // The inner label has one call that ends its effects, so a stroke goes together with the
    // shadow.
    _renderLabel->disableEffect();
    _contentDirty = true;
}

void LabelTTF::enableStroke(const Color3B& strokeColor, float strokeSize, bool)
{
    // The size is cut to a whole number: 2.7 becomes 2. Anything below 1 becomes 0 or less, which
    // updates the stored colour without turning an outline on.
    _renderLabel->enableOutline(Color4B(strokeColor.r, strokeColor.g, strokeColor.b, 255),
                                static_cast<int>(strokeSize));
    _contentDirty = true;
}

void LabelTTF::disableStroke(bool)
{
    // Ends a shadow as well, through the same call as disableShadow.
    _renderLabel->disableEffect();
    _contentDirty = true;
}

void LabelTTF::setFontFillColor(const Color3B& tintColor, bool)
{
    // A colour does not alter the size, so _contentDirty is left alone. A system-font inner label
    // notices the new colour at its next visit and rebuilds its content.
    _renderLabel->setTextColor(Color4B(tintColor.r, tintColor.g, tintColor.b, 255));
}

void LabelTTF::setString(const std::string& text)
{
    _renderLabel->setString(text);
    _contentDirty = true;
}

const std::string& LabelTTF::getString() const
{
    return _renderLabel->getString();
}

void LabelTTF::setBlendFunc(const BlendFunc& blendFunc)
{
    _renderLabel->setBlendFunc(blendFunc);
}

const BlendFunc& LabelTTF::getBlendFunc() const
{
    return _renderLabel->getBlendFunc();
}

void LabelTTF::setFlippedX(bool flippedX)
{
    // The flip is the inner label's scale, leaving the wrapper's own scale free for callers. Both
    // directions set a fixed value, so calling twice with true does not flip back.
    _renderLabel->setScaleX(flippedX ? -1.0f : 1.0f);
}

void LabelTTF::setFlippedY(bool flippedY)
{
    _renderLabel->setScaleY(flippedY ? -1.0f : 1.0f);
}

std::string LabelTTF::getDescription() const
{
    return "<LabelTTF | FontName = " + getFontName()
           + ", FontSize = " + std::to_string(getFontSize()) + ", Label = '" + getString() + "'>";
}

void LabelTTF::copyInnerContentSize() const
{
    // The wrapper's size is a cache of the inner label's, refreshed even from const queries.
    const_cast<LabelTTF*>(this)->setContentSize(_renderLabel->getContentSize());
}

void LabelTTF::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (_contentDirty)
    {
        // Must come before Node::visit, because the wrapper's size and anchor decide where its
        // children are placed.
        copyInnerContentSize();
        _contentDirty = false;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

const Size& LabelTTF::getContentSize() const
{
    // Copies whatever _contentDirty says, so a size asked for between a setter and the next visit
    // is already the new one. The flag stays set, and that visit copies once more.
    copyInnerContentSize();
    return Node::getContentSize();
}

Rect LabelTTF::getBoundingBox() const
{
    // The box is computed from the wrapper's size, so the copy has to come first.
    copyInnerContentSize();
    return Node::getBoundingBox();
}

} // namespace kite
