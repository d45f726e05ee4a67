#include "kite/ui/EditBoxFieldLinux.h"

#include "kite/platform/GLView.h"
#include "kite/platform/linux/KTEAGLView.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/Scene.h"
#include "kite/text/Label.h"
#include "kite/ui/EditBoxImplLinux.h"
#include "kite/ui/EditBoxText.h"

#include <limits>
#include <new>

namespace kite::ui {

namespace {

// Above everything the scene draws, as a native view lies over the GL view.
const float kOverlayZOrder = std::numeric_limits<float>::max();
// The field's text inset, in design units.
const float kPadding = 5;
// The field a new one takes the keyboard from does not close the keyboard.
EditBoxFieldLinux* s_fieldTakingKeyboard = nullptr;

void setKeyboardOpen(bool open)
{
    if (GLView* view = NodeServices::peekOpenGLView())
        view->setIMEKeyboardState(open);
}

} // namespace

EditBoxFieldLinux* EditBoxFieldLinux::create(const Rect& frame, EditBoxImplLinux* owner)
{
    auto* field = new (std::nothrow) EditBoxFieldLinux();
    if (field && field->initWithFrame(frame, owner))
    {
        field->autorelease();
        return field;
    }
    delete field;
    return nullptr;
}

EditBoxFieldLinux::~EditBoxFieldLinux() = default;

bool EditBoxFieldLinux::initWithFrame(const Rect& frame, EditBoxImplLinux* owner)
{
    if (!Node::init())
        return false;
    _owner = owner;
    _frame = frame;
    _fontPointSize = frame.size.height * 2 / 3;
    _textLabel = Label::create();
    _textLabel->setAnchorPoint(Vec2(0, 0.5f));
    _caret = LayerColor::create(Color4B(255, 255, 255, 255), 1, 1);
    addChild(_textLabel);
    addChild(_caret);
    for (Node* node :
         {static_cast<Node*>(this), static_cast<Node*>(_textLabel), static_cast<Node*>(_caret)})
        node->setGlobalZOrder(kOverlayZOrder);
    setVisible(false);
    layoutOverlay();
    return true;
}

void EditBoxFieldLinux::setFrameOrigin(const Vec2& origin)
{
    _frame.origin = origin;
    layoutOverlay();
}

void EditBoxFieldLinux::setFrameSize(const Size& size)
{
    _frame.size = size;
    layoutOverlay();
}

void EditBoxFieldLinux::setText(const std::string& text)
{
    _text = text;
    layoutOverlay();
}

void EditBoxFieldLinux::setFont(const std::string& name, float pointSize)
{
    _fontName = name;
    _fontPointSize = pointSize;
    layoutOverlay();
}

void EditBoxFieldLinux::setTextColor(const Color4B& color)
{
    _textColor = color;
    layoutOverlay();
}

void EditBoxFieldLinux::setSecureTextEntry(bool secure)
{
    _secure = secure;
    layoutOverlay();
}

std::string EditBoxFieldLinux::getShownText() const
{
    return _secure ? maskOf(_text) : _text;
}

void EditBoxFieldLinux::layoutOverlay()
{
    GLView* view = NodeServices::peekOpenGLView();
    const KTEAGLView* native = view ? view->getEAGLView() : nullptr;
    const float scaleX = view ? view->getScaleX() : 1;
    const float scaleY = view ? view->getScaleY() : 1;
    const float contentScale = native ? native->getContentScaleFactor() : 1;
    const Vec2 viewport = view ? view->getViewPortRect().origin : Vec2::ZERO;
    const float viewHeight = native ? static_cast<float>(native->getHeight()) : 0;

    // Points, y down, back to design units, y up.
    const Size size(_frame.size.width * contentScale / scaleX,
                    _frame.size.height * contentScale / scaleY);
    const float left = (_frame.origin.x * contentScale - viewport.x) / scaleX;
    const float top = (viewHeight - _frame.origin.y * contentScale - viewport.y) / scaleY;
    setPosition(left, top - size.height);
    setContentSize(size);

    const float glContentScale = view ? view->getContentScaleFactor() : 1;
    const float padding = kPadding * scaleX / glContentScale * contentScale / scaleX;
    _textLabel->setSystemFontName(_fontName.empty() ? kEditBoxSystemFontName : _fontName);
    _textLabel->setSystemFontSize(_fontPointSize * contentScale / scaleX);
    _textLabel->setTextColor(_textColor);
    _textLabel->setString(getShownText());
    _textLabel->setPosition(padding, size.height / 2);
    const float caretHeight = _fontPointSize * contentScale / scaleY;
    _caret->setContentSize(Size(1, caretHeight));
    _caret->setPosition(padding + _textLabel->getContentSize().width + 1,
                        (size.height - caretHeight) / 2);
    _caret->setColor(Color3B(_textColor.r, _textColor.g, _textColor.b));
}

// ---- editing -----------------------------------------------------------------------------------

void EditBoxFieldLinux::openKeyboard()
{
    Scene* scene = NodeServices::peekRunningScene();
    if (scene && getParent() != scene)
    {
        removeFromParentAndCleanup(false);
        scene->addChild(this);
    }
    layoutOverlay();
    if (_firstResponder)
        return;
    // While another field holds the keyboard it stays open: the switch only re-announces it.
    const bool keyboardShown = KTEAGLViewTextInput::shared().isKeyboardShown();
    s_fieldTakingKeyboard = this;
    const bool attached = attachWithIME();
    s_fieldTakingKeyboard = nullptr;
    if (attached && !keyboardShown)
        setKeyboardOpen(true);
}

void EditBoxFieldLinux::closeKeyboard()
{
    detachWithIME();
    removeFromParentAndCleanup(false);
}

void EditBoxFieldLinux::abandon()
{
    _owner = nullptr;
    detachWithIME();
    removeFromParentAndCleanup(false);
}

void EditBoxFieldLinux::onAttachedWithIME()
{
    _firstResponder = true;
    if (_owner)
        _owner->textFieldShouldBeginEditing();
}

void EditBoxFieldLinux::onDetachedWithIME()
{
    _firstResponder = false;
    if (!s_fieldTakingKeyboard)
        setKeyboardOpen(false);
    if (_owner)
        _owner->textFieldShouldEndEditing();
}

void EditBoxFieldLinux::insertText(const char* text, size_t length)
{
    std::string typed(text, length);
    const size_t lineBreak = typed.find('\n');
    if (lineBreak != std::string::npos)
        typed.resize(lineBreak);
    if (!typed.empty() && (!_owner || _owner->textFieldShouldChangeCharacters(0, typed)))
        replaceText(_text + typed);
    // Return: the field gives up the keyboard, which ends the editing.
    if (lineBreak != std::string::npos)
        detachWithIME();
}

void EditBoxFieldLinux::deleteBackward()
{
    if (_text.empty())
        return;
    const size_t start = lastCharacterStart(_text);
    const std::string last = _text.substr(start);
    if (_owner && !_owner->textFieldShouldChangeCharacters(utf16Length(last), std::string()))
        return;
    replaceText(_text.substr(0, start));
}

void EditBoxFieldLinux::replaceText(const std::string& text)
{
    setText(text);
    if (_owner)
        _owner->textChanged();
}

} // namespace kite::ui
