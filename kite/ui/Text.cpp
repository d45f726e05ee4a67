#include "kite/ui/Text.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/text/Label.h"
#include "kite/ui/Autoreleased.h"

#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo textType("Text", &Text::createInstance);
} // namespace

Text* Text::create()
{
    return autoreleasedOrNull(new (std::nothrow) Text(), [](Text* text) { return text->init(); });
}

Text* Text::create(const std::string& string, const std::string& fontName, int fontSize)
{
    return autoreleasedOrNull(new (std::nothrow) Text(), [&](Text* text) {
        return text->initWithText(string, fontName, fontSize);
    });
}

Ref* Text::createInstance()
{
    return create();
}

std::string Text::getDescription() const
{
    return "Label";
}

bool Text::init()
{
    return Widget::init();
}

bool Text::initWithText(const std::string& text, const std::string& fontName, int fontSize)
{
    if (!Widget::init())
        return false;
    setFontName(fontName);
    setFontSize(fontSize);
    setString(text);
    return true;
}

void Text::createRenderers()
{
    _labelRenderer = Label::create();
    addProtectedChild(_labelRenderer, -1, -1);
}

Node* Text::getVirtualRenderer()
{
    return _labelRenderer;
}

Size Text::getVirtualRendererSize() const
{
    return hasLabel() ? _labelRenderer->getContentSize() : Size::ZERO;
}

void Text::labelChanged()
{
    updateContentSizeFromRenderer(_labelRenderer->getContentSize());
    _fitStale = true;
}

// ---- text and font ---------------------------------------------------------------------------

void Text::setString(const std::string& text)
{
    if (!hasLabel() || text == _labelRenderer->getString())
        return;
    _labelRenderer->setString(text);
    labelChanged();
}

const std::string& Text::getString() const
{
    static const std::string kNoText;
    return hasLabel() ? _labelRenderer->getString() : kNoText;
}

int Text::getStringLength() const
{
    return hasLabel() ? _labelRenderer->getStringLength() : 0;
}

void Text::setFontName(const std::string& name)
{
    if (!hasLabel())
        return;
    _type = kSystemFontType;
    _labelRenderer->setSystemFontName(name);
    _fontName = name;
    labelChanged();
}

void Text::setFontSize(int size)
{
    if (!hasLabel())
        return;
    _labelRenderer->setSystemFontSize(static_cast<float>(size));
    _fontSize = size;
    labelChanged();
}

void Text::setTextAreaSize(const Size& size)
{
    if (!hasLabel())
        return;
    _labelRenderer->setDimensions(size.width, size.height);
    if (!_ignoreSize)
        _customSize = size;
    labelChanged();
}

const Size& Text::getTextAreaSize() const
{
    return hasLabel() ? _labelRenderer->getDimensions() : Size::ZERO;
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment)
{
    if (!hasLabel())
        return;
    _labelRenderer->setAlignment(alignment, _labelRenderer->getVerticalAlignment());
}

TextHAlignment Text::getTextHorizontalAlignment() const
{
    return hasLabel() ? _labelRenderer->getHorizontalAlignment() : TextHAlignment::LEFT;
}

void Text::setTextVerticalAlignment(TextVAlignment alignment)
{
    if (!hasLabel())
        return;
    _labelRenderer->setAlignment(_labelRenderer->getHorizontalAlignment(), alignment);
}

TextVAlignment Text::getTextVerticalAlignment() const
{
    return hasLabel() ? _labelRenderer->getVerticalAlignment() : TextVAlignment::TOP;
}

void Text::setTextColor(const Color4B& color)
{
    if (!hasLabel())
        return;
    _labelRenderer->setTextColor(color);
}

const Color4B& Text::getTextColor() const
{
    static const Color4B kNoColor(0, 0, 0, 0);
    return hasLabel() ? _labelRenderer->getTextColor() : kNoColor;
}

// ---- effects ---------------------------------------------------------------------------------

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius)
{
    if (!hasLabel())
        return;
    _labelRenderer->enableShadow(color, offset, blurRadius);
}

void Text::enableOutline(const Color4B& color, int size)
{
    if (!hasLabel())
        return;
    _labelRenderer->enableOutline(color, size);
}

void Text::enableGlow(const Color4B& color)
{
    if (hasLabel() && _type == kTrueTypeFontType)
        _labelRenderer->enableGlow(color);
}

void Text::disableEffect()
{
    if (!hasLabel())
        return;
    _labelRenderer->disableEffect();
}

// ---- sizes and states ------------------------------------------------------------------------

Size Text::getAutoRenderSize()
{
    if (!hasLabel())
        return Size::ZERO;
    if (_ignoreSize)
        return _labelRenderer->getContentSize();
    _labelRenderer->setDimensions(0, 0);
    const Size natural = _labelRenderer->getContentSize();
    _labelRenderer->setDimensions(_contentSize.width, _contentSize.height);
    return natural;
}

void Text::handleSizeChanged()
{
    Widget::handleSizeChanged();
    _fitStale = true;
}

void Text::adaptRenderers()
{
    if (!_fitStale)
        return;
    fitLabel();
    _fitStale = false;
}

void Text::fitLabel()
{
    if (!hasLabel())
        return;
    if (_ignoreSize)
    {
        _labelRenderer->setDimensions(0, 0);
        _labelRenderer->setScale(1.0f);
        _normalScale = Vec2(1, 1);
    }
    else
    {
        _labelRenderer->setDimensions(_contentSize.width, _contentSize.height);
        const Size labelSize = _labelRenderer->getContentSize();
        if (labelSize.width <= 0 || labelSize.height <= 0)
        {
            _labelRenderer->setScale(1.0f);
            return;
        }
        _normalScale =
            Vec2(_contentSize.width / labelSize.width, _contentSize.height / labelSize.height);
        _labelRenderer->setScale(_normalScale.x, _normalScale.y);
    }
    _labelRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

void Text::showNormalState()
{
    if (!hasLabel())
        return;
    if (_touchScaleChangeEnabled)
        _labelRenderer->setScale(_normalScale.x, _normalScale.y);
}

void Text::showPressedState()
{
    if (!hasLabel())
        return;
    if (_touchScaleChangeEnabled)
        _labelRenderer->setScale(_normalScale.x + _pressedScaleOffset,
                                 _normalScale.y + _pressedScaleOffset);
}

// ---- cloning ---------------------------------------------------------------------------------

Widget* Text::createCloneInstance()
{
    return Text::create();
}

void Text::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<Text*>(widget);
    if (!model)
        return;
    setFontName(model->_fontName);
    setFontSize(model->_fontSize);
    setString(model->getString());
    _touchScaleChangeEnabled = model->_touchScaleChangeEnabled;
    setTextHorizontalAlignment(model->getTextHorizontalAlignment());
    setTextVerticalAlignment(model->getTextVerticalAlignment());
    setTextAreaSize(model->getTextAreaSize());
    setContentSize(model->getContentSize());
}

} // namespace kite::ui
