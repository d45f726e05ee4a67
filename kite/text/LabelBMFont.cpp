/*
 * Builds the older bitmap-font label out of one inner Label child and passes text, font,
 * alignment, width, colour and blending on to it. Calls that can change the layout finish by
 * copying the inner label's size into the wrapper, and getContentSize copies it again before
 * answering. Font changes go through loadFont, which tries the font in the cache before the inner
 * label is touched.
 */
#include "kite/text/LabelBMFont.h"

#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/text/Label.h"

namespace kite {

LabelBMFont::LabelBMFont()
{
    // The inner label is made here, so the forwarding methods use _label without a null test.
    _label = Label::create();
    // With its anchor at zero the inner label starts at the wrapper's origin, so the size copied
    // from it describes the wrapper's box as well.
    _label->setAnchorPoint(Vec2::ZERO);
    addChild(_label);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

LabelBMFont::~LabelBMFont() = default;

LabelBMFont* LabelBMFont::create()
{
    auto* label = new LabelBMFont();
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset)
{
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment, imageOffset))
    {
        // Not yet autoreleased, so it is deleted directly.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset)
{
    // The font comes first: a failure returns before width, alignment or text is changed.
    if (!loadFont(fntFile, imageOffset))
        return false;
    _label->setMaxLineWidth(width);
    _label->setAlignment(alignment, _label->getVerticalAlignment());
    _label->setString(text);
    refreshContentSize();
    return true;
}

void LabelBMFont::setFntFile(const std::string& fntFile, const Vec2& imageOffset)
{
    // The name alone is compared, so the same file with another imageOffset also returns here.
    if (fntFile == _fntFile)
        return;
    if (loadFont(fntFile, imageOffset))
        refreshContentSize();
}

bool LabelBMFont::loadFont(const std::string& fntFile, const Vec2& imageOffset)
{
    // The inner label drops its font when a new one fails, so the new one is loaded first: a
    // failure keeps the old font and its name, and the same name can be tried again later.
    FontAtlas* probe = FontAtlasCache::getFontAtlasFNT(fntFile, imageOffset);
    // The font loader has logged why; one failure gets one line.
    if (!probe)
        return false;
    const bool loaded = _label->setBMFontFilePath(fntFile, imageOffset);
    // Pairs with the get above, and waits until the inner label has finished loading, whatever the
    // outcome.
    FontAtlasCache::releaseFontAtlas(probe);
    if (loaded)
        _fntFile = fntFile;
    return loaded;
}

void LabelBMFont::setString(const std::string& text)
{
    _label->setString(text);
    refreshContentSize();
}

const std::string& LabelBMFont::getString() const
{
    return _label->getString();
}

void LabelBMFont::setAlignment(TextHAlignment alignment)
{
    _label->setAlignment(alignment, _label->getVerticalAlignment());
    refreshContentSize();
}

void LabelBMFont::setWidth(float width)
{
    _label->setMaxLineWidth(width);
    refreshContentSize();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    _label->setLineBreakWithoutSpace(breakWithoutSpace);
    refreshContentSize();
}

void LabelBMFont::setBlendFunc(const BlendFunc& blendFunc)
{
    _label->setBlendFunc(blendFunc);
}

const BlendFunc& LabelBMFont::getBlendFunc() const
{
    return _label->getBlendFunc();
}

Sprite* LabelBMFont::getLetter(int index)
{
    return _label->getLetter(index);
}

std::string LabelBMFont::getDescription() const
{
    return "<LabelBMFont | Tag = " + std::to_string(getTag()) + ", Label = '" + getString() + "'>";
}

// Tags are read as letter indexes, so tag 0 gives the first letter's sprite and not the inner
// label. Though const, the call may create that sprite.
Node* LabelBMFont::getChildByTag(int tag) const
{
    return _label->getLetter(tag);
}

void LabelBMFont::setColor(const Color3B& color)
{
    _label->setColor(color);
}

void LabelBMFont::setOpacityModifyRGB(bool modify)
{
    _label->setOpacityModifyRGB(modify);
    // The inner label is among the children; its second call finds the value unchanged and returns
    // at once.
    for (Node* child : getChildren())
        child->setOpacityModifyRGB(modify);
}

bool LabelBMFont::isOpacityModifyRGB() const
{
    return _label->isOpacityModifyRGB();
}

void LabelBMFont::refreshContentSize() const
{
    // The wrapper's size is a cache of the inner label's, refreshed even from const queries.
    const_cast<LabelBMFont*>(this)->setContentSize(_label->getContentSize());
}

const Size& LabelBMFont::getContentSize() const
{
    refreshContentSize();
    return Node::getContentSize();
}

Rect LabelBMFont::getBoundingBox() const
{
    return Node::getBoundingBox();
}

} // namespace kite
