#include "kite/ui/EditBox.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/events/TimerTargetSelector.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/EditBoxImpl.h"
#include "kite/ui/Scale9Sprite.h"

#include <new>

namespace kite::ui {

namespace {

// How often the platform's field follows the box when an ancestor moves.
const float kPositionUpdateInterval = 0.1f;
// The box keeps this much room above the keyboard.
const float kKeyboardMargin = 4;

} // namespace

EditBox::EditBox() = default;

EditBox::~EditBox()
{
    _editBoxImpl.reset();
    unregisterScriptEditBoxHandler();
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundName, TextureSource source)
{
    return autoreleasedOrNull(new (std::nothrow) EditBox(), [&](EditBox* box) {
        return box->initWithSizeAndBackgroundSprite(size, backgroundName, source);
    });
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalBackground, Scale9Sprite*,
                         Scale9Sprite*)
{
    return autoreleasedOrNull(new (std::nothrow) EditBox(), [&](EditBox* box) {
        return box->initWithSizeAndBackgroundSprite(size, normalBackground);
    });
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, const std::string& backgroundName,
                                              TextureSource source)
{
    // The image is looked up first, so a missing one is refused with one line of ours; one that
    // exists and still yields no sprite has been reported by its loader.
    Scale9Sprite* background = nullptr;
    if (source == TextureSource::FILE)
    {
        if (FileUtils::getInstance()->isFileExist(backgroundName))
            background = Scale9Sprite::create(backgroundName);
    }
    else if (SpriteFrameCache::getInstance()->getSpriteFrameByName(backgroundName))
    {
        background = Scale9Sprite::createWithSpriteFrameName(backgroundName);
    }
    if (background && !background->getSprite())
        return false;
    return initWithBackground(size, background, backgroundName);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground)
{
    return initWithBackground(size, normalBackground, "(no image)");
}

bool EditBox::initWithBackground(const Size& size, Scale9Sprite* background,
                                 const std::string& imageName)
{
    if (!background)
    {
        log("EditBox: no background from \"%s\"; the box is not made", imageName.c_str());
        return false;
    }
    if (_backgroundSprite || !Widget::init())
        return false;
    _editBoxImpl.reset(createEditBoxImpl(this));
    _editBoxImpl->initWithSize(size);
    _editBoxImpl->setInputMode(InputMode::ANY);

    _backgroundSprite = background;
    setContentSize(size);
    setPosition(Vec2::ZERO);
    _backgroundSprite->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    _backgroundSprite->setContentSize(_contentSize);
    _laidOutSize = _contentSize;
    addProtectedChild(_backgroundSprite);

    setTouchEnabled(true);
    addTouchEventListener(
        [this](Ref* sender, TouchEventType type) { touchDownAction(sender, type); });
    return true;
}

std::string EditBox::getDescription() const
{
    return "EditBox";
}

void EditBox::touchDownAction(Ref*, TouchEventType type)
{
    if (type == TouchEventType::ENDED && _editBoxImpl)
        _editBoxImpl->openKeyboard();
}

// ---- text and looks ----------------------------------------------------------------------------

void EditBox::setText(const char* text)
{
    if (!text)
        return;
    _text = text;
    if (_editBoxImpl)
        _editBoxImpl->setText(text);
}

const char* EditBox::getText()
{
    const char* text = _editBoxImpl ? _editBoxImpl->getText() : nullptr;
    _textReturned = text ? text : "";
    return _textReturned.c_str();
}

void EditBox::forwardFont(const FontChoice& font, bool placeholder)
{
    if (!_editBoxImpl)
        return;
    if (placeholder)
        _editBoxImpl->setPlaceholderFont(font.name.c_str(), font.size);
    else
        _editBoxImpl->setFont(font.name.c_str(), font.size);
}

void EditBox::setFont(const char* fontName, int fontSize)
{
    _font = {fontName ? fontName : "", fontSize};
    forwardFont(_font, false);
}

void EditBox::setFontName(const char* fontName)
{
    _font.name = fontName ? fontName : "";
    if (_font.size != -1)
        forwardFont(_font, false);
}

void EditBox::setFontSize(int fontSize)
{
    _font.size = fontSize;
    if (!_font.name.empty())
        forwardFont(_font, false);
}

void EditBox::setFontColor(const Color3B& color)
{
    setFontColor(Color4B(color.r, color.g, color.b, 255));
}

void EditBox::setFontColor(const Color4B& color)
{
    _colText = color;
    if (_editBoxImpl)
        _editBoxImpl->setFontColor(color);
}

void EditBox::setPlaceholderFont(const char* fontName, int fontSize)
{
    _placeholderFont = {fontName ? fontName : "", fontSize};
    forwardFont(_placeholderFont, true);
}

void EditBox::setPlaceholderFontName(const char* fontName)
{
    _placeholderFont.name = fontName ? fontName : "";
    if (_placeholderFont.size != -1)
        forwardFont(_placeholderFont, true);
}

void EditBox::setPlaceholderFontSize(int fontSize)
{
    _placeholderFont.size = fontSize;
    if (!_placeholderFont.name.empty())
        forwardFont(_placeholderFont, true);
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    setPlaceholderFontColor(Color4B(color.r, color.g, color.b, 255));
}

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    _colPlaceHolder = color;
    if (_editBoxImpl)
        _editBoxImpl->setPlaceholderFontColor(color);
}

void EditBox::setPlaceHolder(const char* text)
{
    if (!text)
        return;
    _placeHolder = text;
    if (_editBoxImpl)
        _editBoxImpl->setPlaceHolder(text);
}

void EditBox::setInputMode(InputMode mode)
{
    _editBoxInputMode = mode;
    if (_editBoxImpl)
        _editBoxImpl->setInputMode(mode);
}

void EditBox::setInputFlag(InputFlag flag)
{
    _editBoxInputFlag = flag;
    if (_editBoxImpl)
        _editBoxImpl->setInputFlag(flag);
}

void EditBox::setReturnType(KeyboardReturnType type)
{
    if (_editBoxImpl)
        _editBoxImpl->setReturnType(type);
}

void EditBox::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    if (_editBoxImpl)
        _editBoxImpl->setMaxLength(maxLength);
}

// ---- the script handler ------------------------------------------------------------------------

void EditBox::registerScriptEditBoxHandler(int handler)
{
    unregisterScriptEditBoxHandler();
    _editBoxEventHandler = handler;
}

void EditBox::unregisterScriptEditBoxHandler()
{
    if (_editBoxEventHandler == 0)
        return;
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine())
        engine->removeScriptHandler(_editBoxEventHandler);
    _editBoxEventHandler = 0;
}

void EditBox::sendEditingEvent(const char* eventName)
{
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (_editBoxEventHandler == 0 || !engine)
        return;
    CommonScriptData data(_editBoxEventHandler, eventName, this, "");
    ScriptEngineEvent event{ScriptEventKind::COMMON, &data};
    engine->sendEvent(&event);
}

// ---- node overrides ----------------------------------------------------------------------------

void EditBox::setPosition(const Vec2& position)
{
    Widget::setPosition(position);
    if (_editBoxImpl)
        _editBoxImpl->setPosition(position);
}

void EditBox::setAnchorPoint(const Vec2& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    if (_editBoxImpl)
        _editBoxImpl->setAnchorPoint(anchorPoint);
}

void EditBox::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    if (_editBoxImpl)
        _editBoxImpl->setContentSize(size);
}

void EditBox::setVisible(bool visible)
{
    Widget::setVisible(visible);
    if (_editBoxImpl)
        _editBoxImpl->setVisible(visible);
}

void EditBox::adaptRenderers()
{
    if (!_backgroundSprite || _laidOutSize.equals(_contentSize))
        return;
    _backgroundSprite->setContentSize(_contentSize);
    _backgroundSprite->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    _laidOutSize = _contentSize;
}

void EditBox::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    Widget::visit(renderer, parentTransform, parentFlags);
    if (_editBoxImpl)
        _editBoxImpl->visit();
}

void EditBox::onEnter()
{
    Widget::onEnter();
    if (_editBoxImpl)
        _editBoxImpl->onEnter();
    schedule(static_cast<SchedulerSelector>(&EditBox::updatePosition), kPositionUpdateInterval);
}

void EditBox::updatePosition(float dt)
{
    if (_editBoxImpl)
        _editBoxImpl->updatePosition(dt);
}

void EditBox::onExit()
{
    Widget::onExit();
    if (_editBoxImpl)
        _editBoxImpl->closeKeyboard();
}

// ---- keyboard notifications --------------------------------------------------------------------

void EditBox::keyboardWillShow(IMEKeyboardNotificationInfo& info)
{
    Rect rect = RectApplyAffineTransform(Rect(0, 0, _contentSize.width, _contentSize.height),
                                         getNodeToWorldAffineTransform());
    rect.origin.y -= kKeyboardMargin;
    if (!rect.intersectsRect(info.end))
        return;
    _adjustHeight = info.end.getMaxY() - rect.getMinY();
    if (_editBoxImpl)
        _editBoxImpl->doAnimationWhenKeyboardMove(info.duration, _adjustHeight);
}

void EditBox::keyboardDidShow(IMEKeyboardNotificationInfo&)
{
}

void EditBox::keyboardWillHide(IMEKeyboardNotificationInfo& info)
{
    if (_editBoxImpl)
        _editBoxImpl->doAnimationWhenKeyboardMove(info.duration, -_adjustHeight);
}

void EditBox::keyboardDidHide(IMEKeyboardNotificationInfo&)
{
}

} // namespace kite::ui
