#include "kite/ui/EditBoxImplLinux.h"

#include "kite/platform/GLView.h"
#include "kite/platform/linux/KTEAGLView.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/NodeServices.h"
#include "kite/text/Label.h"
#include "kite/ui/EditBoxFieldLinux.h"
#include "kite/ui/EditBoxText.h"

namespace kite::ui {

namespace {

// The labels' inset from the box's left edge, in design units, on each side.
const float kLabelPadding = 5;
// The labels draw above anything a script adds to the box.
const int kLabelZOrder = 9999;
const Color3B kPlaceholderGrey(166, 166, 166);

// What a native field's numbers are for the keyboard settings.
enum KeyboardType
{
    KEYBOARD_DEFAULT = 0,
    KEYBOARD_URL = 3,
    KEYBOARD_PHONE_PAD = 5,
    KEYBOARD_EMAIL_ADDRESS = 7,
    KEYBOARD_DECIMAL_PAD = 8,
};
enum ReturnKeyType
{
    RETURN_KEY_DEFAULT = 0,
    RETURN_KEY_GO = 1,
    RETURN_KEY_SEARCH = 6,
    RETURN_KEY_SEND = 7,
    RETURN_KEY_DONE = 9,
};
const int kNoAutocorrection = 1;
const int kCapitalizeWords = 1;
const int kCapitalizeSentences = 2;
const int kCapitalizeAllCharacters = 3;

// The GL view's scales, viewport and height, and its native view's content scale: what takes
// design units to the native view's points.
struct ScreenGeometry
{
    float scaleX = 1;
    float scaleY = 1;
    Vec2 viewport;
    float viewHeight = 0;
    float contentScale = 1;
};

ScreenGeometry screenGeometry()
{
    ScreenGeometry geometry;
    if (GLView* view = NodeServices::peekOpenGLView())
    {
        geometry.scaleX = view->getScaleX();
        geometry.scaleY = view->getScaleY();
        geometry.viewport = view->getViewPortRect().origin;
        if (const KTEAGLView* native = view->getEAGLView())
        {
            geometry.viewHeight = static_cast<float>(native->getHeight());
            geometry.contentScale = native->getContentScaleFactor();
        }
    }
    return geometry;
}

Size nativeSizeOf(const Size& size)
{
    const ScreenGeometry geometry = screenGeometry();
    return Size(size.width * geometry.scaleX / geometry.contentScale,
                size.height * geometry.scaleY / geometry.contentScale);
}

Label* makeLabel(const Color3B& color, bool visible)
{
    Label* label = Label::create();
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setColor(color);
    label->setVisible(visible);
    return label;
}

} // namespace

EditBoxImpl* createEditBoxImpl(EditBox* editBox)
{
    return new EditBoxImplLinux(editBox);
}

EditBoxImplLinux::EditBoxImplLinux(EditBox* editBox)
    : EditBoxImpl(editBox)
{
}

EditBoxImplLinux::~EditBoxImplLinux()
{
    if (!_systemControl)
        return;
    _systemControl->abandon();
    _systemControl->release();
}

bool EditBoxImplLinux::initWithSize(const Size& size)
{
    const Size native = nativeSizeOf(size);
    _systemControl = EditBoxFieldLinux::create(Rect(Vec2::ZERO, native), this);
    if (!_systemControl)
        return false;
    _systemControl->retain();
    createLabels(size.height);
    setContentSize(size);
    return true;
}

void EditBoxImplLinux::createLabels(float height)
{
    _label = makeLabel(Color3B::WHITE, false);
    _labelPlaceHolder = makeLabel(kPlaceholderGrey, true);
    _editBox->addChild(_label, kLabelZOrder);
    _editBox->addChild(_labelPlaceHolder, kLabelZOrder);
    const int size = static_cast<int>(height * 2 / 3);
    setFont(kEditBoxSystemFontName, size);
    setPlaceholderFont(kEditBoxSystemFontName, size);
}

void EditBoxImplLinux::setFont(const char* name, int size)
{
    const std::string fontName = name ? name : "";
    const ScreenGeometry geometry = screenGeometry();
    // fontconfig falls back to the system face for a name it does not know.
    _systemControl->setFont(fontName, size * geometry.scaleX / geometry.contentScale);
    _label->setSystemFontName(fontName);
    _label->setSystemFontSize(static_cast<float>(size));
}

void EditBoxImplLinux::setFontColor(const Color4B& color)
{
    _systemControl->setTextColor(color);
    _label->setTextColor(color);
}

void EditBoxImplLinux::setPlaceholderFont(const char* name, int size)
{
    _labelPlaceHolder->setSystemFontName(name ? name : "");
    _labelPlaceHolder->setSystemFontSize(static_cast<float>(size));
}

void EditBoxImplLinux::setPlaceholderFontColor(const Color4B& color)
{
    _labelPlaceHolder->setTextColor(color);
}

int EditBoxImplLinux::keyboardTypeFor(EditBox::InputMode mode)
{
    switch (mode)
    {
    case EditBox::InputMode::EMAIL_ADDRESS:
        return KEYBOARD_EMAIL_ADDRESS;
    case EditBox::InputMode::NUMERIC:
    case EditBox::InputMode::DECIMAL:
        return KEYBOARD_DECIMAL_PAD;
    case EditBox::InputMode::PHONE_NUMBER:
        return KEYBOARD_PHONE_PAD;
    case EditBox::InputMode::URL:
        return KEYBOARD_URL;
    default:
        return KEYBOARD_DEFAULT;
    }
}

int EditBoxImplLinux::returnKeyTypeFor(EditBox::KeyboardReturnType type)
{
    switch (type)
    {
    case EditBox::KeyboardReturnType::DONE:
        return RETURN_KEY_DONE;
    case EditBox::KeyboardReturnType::SEND:
        return RETURN_KEY_SEND;
    case EditBox::KeyboardReturnType::SEARCH:
        return RETURN_KEY_SEARCH;
    case EditBox::KeyboardReturnType::GO:
        return RETURN_KEY_GO;
    default:
        return RETURN_KEY_DEFAULT;
    }
}

void EditBoxImplLinux::setInputMode(EditBox::InputMode mode)
{
    _systemControl->keyboardType = keyboardTypeFor(mode);
}

void EditBoxImplLinux::setInputFlag(EditBox::InputFlag flag)
{
    // Each flag sets its own property and leaves the others as they are.
    switch (flag)
    {
    case EditBox::InputFlag::PASSWORD:
        _systemControl->setSecureTextEntry(true);
        break;
    case EditBox::InputFlag::SENSITIVE:
        _systemControl->autocorrectionType = kNoAutocorrection;
        break;
    case EditBox::InputFlag::INITIAL_CAPS_WORD:
        _systemControl->autocapitalizationType = kCapitalizeWords;
        break;
    case EditBox::InputFlag::INITIAL_CAPS_SENTENCE:
        _systemControl->autocapitalizationType = kCapitalizeSentences;
        break;
    case EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS:
        _systemControl->autocapitalizationType = kCapitalizeAllCharacters;
        break;
    }
}

void EditBoxImplLinux::setReturnType(EditBox::KeyboardReturnType type)
{
    _systemControl->returnKeyType = returnKeyTypeFor(type);
}

void EditBoxImplLinux::setText(const char* text)
{
    if (_systemControl->getText() != text)
        _systemControl->setText(text);
    refreshInactiveText();
}

const char* EditBoxImplLinux::getText()
{
    _textReturned = withoutObjectReplacement(_systemControl->getText());
    return _textReturned.c_str();
}

void EditBoxImplLinux::setPlaceHolder(const char* text)
{
    _systemControl->setPlaceholder(text);
    _labelPlaceHolder->setString(text);
}

void EditBoxImplLinux::doAnimationWhenKeyboardMove(float duration, float distance)
{
    GLView* view = NodeServices::peekOpenGLView();
    if (view && (_editState || distance < 0))
        KTEAGLViewTextInput::shared().doAnimationWhenKeyboardMove(
            duration, distance, KTEAGLViewTextInput::geometryOf(*view));
}

void EditBoxImplLinux::openKeyboard()
{
    _label->setVisible(false);
    _labelPlaceHolder->setVisible(false);
    _systemControl->setVisible(true);
    _systemControl->openKeyboard();
}

void EditBoxImplLinux::closeKeyboard()
{
    _systemControl->closeKeyboard();
}

void EditBoxImplLinux::setPosition(const Vec2& position)
{
    _position = position;
    placeField();
}

void EditBoxImplLinux::setContentSize(const Size& size)
{
    _contentSize = size;
    _label->setPosition(kLabelPadding, size.height / 2);
    _labelPlaceHolder->setPosition(kLabelPadding, size.height / 2);
    _systemControl->setFrameSize(nativeSizeOf(size));
}

void EditBoxImplLinux::setAnchorPoint(const Vec2& anchorPoint)
{
    _anchorPosition = anchorPoint;
    setPosition(_position);
}

void EditBoxImplLinux::updatePosition(float)
{
    if (_systemControl)
        placeField();
}

void EditBoxImplLinux::onEnter()
{
    placeField();
    setInactiveText(getText());
}

void EditBoxImplLinux::placeField()
{
    if (!_systemControl)
        return;
    const Size& size = _editBox->getContentSize();
    const Rect rect = RectApplyAffineTransform(Rect(0, 0, size.width, size.height),
                                               _editBox->getNodeToWorldAffineTransform());
    const ScreenGeometry geometry = screenGeometry();
    const float glX = rect.origin.x * geometry.scaleX + geometry.viewport.x;
    const float glY = (rect.origin.y + rect.size.height) * geometry.scaleY + geometry.viewport.y;
    _systemControl->setFrameOrigin(
        Vec2(glX / geometry.contentScale, (geometry.viewHeight - glY) / geometry.contentScale));
}

void EditBoxImplLinux::setInactiveText(const std::string& text)
{
    _label->setString(_systemControl->isSecureTextEntry() ? maskOf(text) : std::string(getText()));
    const float maxWidth = _editBox->getContentSize().width - 2 * kLabelPadding;
    const Size labelSize = _label->getContentSize();
    if (labelSize.width > maxWidth)
        _label->setDimensions(maxWidth, labelSize.height);
}

void EditBoxImplLinux::refreshInactiveText()
{
    if (_systemControl->isVisible())
        return;
    const std::string text = getText();
    setInactiveText(text);
    _label->setVisible(!text.empty());
    _labelPlaceHolder->setVisible(text.empty());
}

void EditBoxImplLinux::onEndEditing()
{
    _systemControl->setVisible(false);
    const std::string text = getText();
    _label->setVisible(!text.empty());
    _labelPlaceHolder->setVisible(text.empty());
    if (!text.empty())
        setInactiveText(text);
}

// ---- the field's reports -----------------------------------------------------------------------

void EditBoxImplLinux::textFieldShouldBeginEditing()
{
    _editState = true;
    // Switching from another field while the keyboard stays: the view adjusts for this one once
    // the switch is done.
    const NodeServices* services = NodeServices::peek();
    if (KTEAGLViewTextInput::shared().isKeyboardShown() && services && services->scheduler)
        services->scheduler->performFunctionInMainThread(
            [] { KTEAGLViewTextInput::shared().doAnimationWhenAnotherEditBeClicked(); });
    _editBox->sendEditingEvent("began");
}

bool EditBoxImplLinux::textFieldShouldChangeCharacters(int rangeLength,
                                                       const std::string& replacement)
{
    if (_maxTextLength < 0)
        return true;
    const int current = utf16Length(_systemControl->getText());
    const int changed = current - rangeLength + utf16Length(replacement);
    // A change that does not lengthen the text is always taken, so a text set longer than the
    // maximum can still be shortened.
    return changed <= current || changed <= _maxTextLength;
}

void EditBoxImplLinux::textChanged()
{
    _editBox->sendEditingEvent("changed");
}

void EditBoxImplLinux::textFieldShouldEndEditing()
{
    // A handler may let go of the box; it stays until the editing has ended.
    EditBox* box = _editBox;
    box->retain();
    _editState = false;
    refreshInactiveText();
    box->sendEditingEvent("ended");
    box->sendEditingEvent("return");
    onEndEditing();
    box->release();
}

} // namespace kite::ui
