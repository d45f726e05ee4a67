#include "kite/ui/TextField.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/RetainedScope.h"
#include "kite/runtime/StringUtils.h"
#include "kite/text/TTFConfig.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/Helper.h"
#include "kite/ui/UIKTTextField.h"

#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo textFieldType("TextField", &TextField::createInstance);
constexpr const char* kDefaultPlaceholder = "input words here";
constexpr const char* kDefaultFontName = "Thonburi";
constexpr float kDefaultRendererFontSize = 20;

int characterCount(const std::string& text)
{
    return StringUtils::getCharacterCountInUTF8String(text);
}
} // namespace

TextField* TextField::create()
{
    return autoreleasedOrNull(new (std::nothrow) TextField(),
                              [](TextField* field) { return field->init(); });
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             int fontSize)
{
    return autoreleasedOrNull(new (std::nothrow) TextField(), [&](TextField* field) {
        if (!field->init())
            return false;
        field->setFontName(fontName);
        field->setFontSize(fontSize);
        field->setPlaceHolder(placeholder);
        return true;
    });
}

Ref* TextField::createInstance()
{
    return create();
}

std::string TextField::getDescription() const
{
    return "TextField";
}

bool TextField::init()
{
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void TextField::createRenderers()
{
    _textFieldRenderer =
        UIKTTextField::create(kDefaultPlaceholder, kDefaultFontName, kDefaultRendererFontSize);
    addProtectedChild(_textFieldRenderer, -1, -1);
}

void TextField::onEnter()
{
    Widget::onEnter();
    scheduleUpdate();
}

// ---- events ----------------------------------------------------------------------------------

void TextField::update(float)
{
    if (!_textFieldRenderer)
        return;
    RetainedScope keepAlive(this);
    if (getDetachWithIME())
    {
        sendEvent(EventType::DETACH_WITH_IME);
        setDetachWithIME(false);
    }
    if (getAttachWithIME())
    {
        sendEvent(EventType::ATTACH_WITH_IME);
        setAttachWithIME(false);
    }
    if (getInsertText())
    {
        rendererChanged();
        sendEvent(EventType::INSERT_TEXT);
        setInsertText(false);
    }
    if (getDeleteBackward())
    {
        rendererChanged();
        sendEvent(EventType::DELETE_BACKWARD);
        setDeleteBackward(false);
    }
}

void TextField::sendEvent(EventType type)
{
    RetainedScope keepAlive(this);
    if (_textFieldEventCallback)
        _textFieldEventCallback(this, type);
    if (_widgetEventCallback)
        _widgetEventCallback(this, static_cast<int>(type));
}

// ---- text ------------------------------------------------------------------------------------

void TextField::rendererChanged()
{
    _fitStale = true;
    updateContentSizeFromRenderer(_textFieldRenderer->getContentSize());
}

void TextField::setString(const std::string& text)
{
    if (!_textFieldRenderer)
        return;
    std::string value = text;
    if (isMaxLengthEnabled())
    {
        const int maximum = _textFieldRenderer->getEffectiveMaxLength();
        if (characterCount(value) + characterCount(getString()) > maximum)
            value = Helper::getSubStringOfUTF8String(value, 0, maximum);
    }
    if (isPasswordEnabled())
    {
        // Through the typing path, so the mask follows and the insertion is reported.
        _textFieldRenderer->setString("");
        _textFieldRenderer->insertText(value.c_str(), value.size());
    }
    else
    {
        _textFieldRenderer->setString(value);
    }
    rendererChanged();
}

const std::string& TextField::getString() const
{
    static const std::string kNoText;
    return _textFieldRenderer ? _textFieldRenderer->getString() : kNoText;
}

int TextField::getStringLength() const
{
    return _textFieldRenderer ? _textFieldRenderer->getStringLength() : 0;
}

void TextField::setPlaceHolder(const std::string& text)
{
    if (!_textFieldRenderer)
        return;
    _textFieldRenderer->setPlaceHolder(text);
    rendererChanged();
}

const std::string& TextField::getPlaceHolder() const
{
    static const std::string kNoText;
    return _textFieldRenderer ? _textFieldRenderer->getPlaceHolder() : kNoText;
}

void TextField::setPlaceHolderColor(const Color3B& color)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setPlaceHolderColor(color);
}

void TextField::setPlaceHolderColor(const Color4B& color)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setPlaceHolderColor(color);
}

const Color4B& TextField::getPlaceHolderColor() const
{
    static const Color4B kNoColor(0, 0, 0, 0);
    return _textFieldRenderer ? _textFieldRenderer->getPlaceHolderColor() : kNoColor;
}

void TextField::setTextColor(const Color4B& color)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setTextColor(color);
}

// ---- fonts -----------------------------------------------------------------------------------

void TextField::setFontName(const std::string& name)
{
    if (!_textFieldRenderer)
        return;
    if (FileUtils::getInstance()->isFileExist(name))
    {
        TTFConfig config = _textFieldRenderer->getTTFConfig();
        config.fontFilePath = name;
        config.fontSize = static_cast<float>(_fontSize);
        _textFieldRenderer->setTTFConfig(config);
        _fontType = kTrueTypeFontType;
    }
    else
    {
        _textFieldRenderer->setSystemFontName(name);
        if (_fontType == kTrueTypeFontType)
            _textFieldRenderer->requestSystemFontRefresh();
        _fontType = kSystemFontType;
    }
    _fontName = name;
    rendererChanged();
}

void TextField::setFontSize(int size)
{
    if (!_textFieldRenderer)
        return;
    if (_fontType == kTrueTypeFontType)
    {
        TTFConfig config = _textFieldRenderer->getTTFConfig();
        config.fontSize = static_cast<float>(size);
        _textFieldRenderer->setTTFConfig(config);
    }
    else
    {
        _textFieldRenderer->setSystemFontSize(static_cast<float>(size));
    }
    _fontSize = size;
    rendererChanged();
}

// ---- maximum length and password -------------------------------------------------------------

void TextField::setMaxLengthEnabled(bool enabled)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setMaxLengthEnabled(enabled);
}

bool TextField::isMaxLengthEnabled() const
{
    return _textFieldRenderer && _textFieldRenderer->isMaxLengthEnabled();
}

void TextField::setMaxLength(int length)
{
    if (!_textFieldRenderer)
        return;
    _textFieldRenderer->setMaxLength(length);
    setString(getString());
}

int TextField::getMaxLength() const
{
    return _textFieldRenderer ? _textFieldRenderer->getMaxLength() : 0;
}

void TextField::setPasswordEnabled(bool enabled)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setPasswordEnabled(enabled);
}

bool TextField::isPasswordEnabled() const
{
    return _textFieldRenderer && _textFieldRenderer->isPasswordEnabled();
}

void TextField::setPasswordStyleText(const char* styleText)
{
    if (!_textFieldRenderer)
        return;
    _textFieldRenderer->setPasswordStyleText(styleText);
    _passwordStyleText = styleText ? styleText : "";
    setString(getString());
}

// ---- event flags -----------------------------------------------------------------------------

void TextField::setAttachWithIME(bool attach)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setAttachWithIME(attach);
}

bool TextField::getAttachWithIME() const
{
    return _textFieldRenderer && _textFieldRenderer->getAttachWithIME();
}

void TextField::setDetachWithIME(bool detach)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setDetachWithIME(detach);
}

bool TextField::getDetachWithIME() const
{
    return _textFieldRenderer && _textFieldRenderer->getDetachWithIME();
}

void TextField::setInsertText(bool insert)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setInsertText(insert);
}

bool TextField::getInsertText() const
{
    return _textFieldRenderer && _textFieldRenderer->getInsertText();
}

void TextField::setDeleteBackward(bool deleteBackward)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setDeleteBackward(deleteBackward);
}

bool TextField::getDeleteBackward() const
{
    return _textFieldRenderer && _textFieldRenderer->getDeleteBackward();
}

// ---- keyboard and touch ----------------------------------------------------------------------

void TextField::attachWithIME()
{
    if (_textFieldRenderer)
        _textFieldRenderer->attachWithIME();
}

void TextField::didNotSelectSelf()
{
    if (_textFieldRenderer)
        _textFieldRenderer->detachWithIME();
}

void TextField::setTouchSize(const Size& size)
{
    _touchWidth = size.width;
    _touchHeight = size.height;
}

bool TextField::hitTest(const Vec2& worldPoint)
{
    if (!_useTouchArea)
        return Widget::hitTest(worldPoint);
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Rect area(-_touchWidth * _anchorPoint.x, -_touchHeight * _anchorPoint.y, _touchWidth,
                    _touchHeight);
    return area.containsPoint(local);
}

bool TextField::handleTouchBegan(Touch* touch, Event* event)
{
    RetainedScope keepAlive(this);
    const bool claimed = Widget::handleTouchBegan(touch, event);
    if (_hit)
        attachWithIME();
    else
        didNotSelectSelf();
    return claimed;
}

// ---- alignment and sizes ---------------------------------------------------------------------

void TextField::setTextHorizontalAlignment(TextHAlignment alignment)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setAlignment(alignment, _textFieldRenderer->getVerticalAlignment());
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment)
{
    if (_textFieldRenderer)
        _textFieldRenderer->setAlignment(_textFieldRenderer->getHorizontalAlignment(), alignment);
}

Node* TextField::getVirtualRenderer()
{
    return _textFieldRenderer;
}

Size TextField::getVirtualRendererSize() const
{
    return _textFieldRenderer ? _textFieldRenderer->getContentSize() : Size::ZERO;
}

Size TextField::getAutoRenderSize()
{
    if (!_textFieldRenderer)
        return Size::ZERO;
    if (_ignoreSize)
        return _textFieldRenderer->getContentSize();
    _textFieldRenderer->setDimensions(0, 0);
    const Size natural = _textFieldRenderer->getContentSize();
    _textFieldRenderer->setDimensions(_contentSize.width, _contentSize.height);
    return natural;
}

void TextField::handleSizeChanged()
{
    Widget::handleSizeChanged();
    _fitStale = true;
}

void TextField::adaptRenderers()
{
    if (!_fitStale || !_textFieldRenderer)
        return;
    _fitStale = false;
    // The text wraps and aligns inside a custom size; it is never scaled.
    if (!_ignoreSize)
        _textFieldRenderer->setDimensions(_contentSize.width, _contentSize.height);
    _textFieldRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

// ---- cloning ---------------------------------------------------------------------------------

Widget* TextField::createCloneInstance()
{
    return TextField::create();
}

void TextField::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<TextField*>(widget);
    if (!model || !model->_textFieldRenderer)
        return;
    setString(model->getString());
    setPlaceHolder(model->getPlaceHolder());
    setFontSize(model->_fontSize);
    setFontName(model->_fontName);
    setMaxLengthEnabled(model->isMaxLengthEnabled());
    setMaxLength(model->getMaxLength());
    setPasswordEnabled(model->isPasswordEnabled());
    setPasswordStyleText(model->_passwordStyleText.c_str());
    setAttachWithIME(model->getAttachWithIME());
    setDetachWithIME(model->getDetachWithIME());
    setInsertText(model->getInsertText());
    setDeleteBackward(model->getDeleteBackward());
    _textFieldEventCallback = model->_textFieldEventCallback;
    _widgetEventCallback = model->_widgetEventCallback;
}

} // namespace kite::ui
