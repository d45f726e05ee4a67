#include "kite/ui/FocusNavigationController.h"

#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerKeyboard.h"

namespace kite::ui {

namespace {

// The direction a direction-pad key moves in; false for every other key.
bool directionOf(EventKeyboard::KeyCode key, Widget::FocusDirection* direction)
{
    switch (key)
    {
    case EventKeyboard::KeyCode::KEY_DPAD_LEFT:
        *direction = Widget::FocusDirection::LEFT;
        return true;
    case EventKeyboard::KeyCode::KEY_DPAD_RIGHT:
        *direction = Widget::FocusDirection::RIGHT;
        return true;
    case EventKeyboard::KeyCode::KEY_DPAD_UP:
        *direction = Widget::FocusDirection::UP;
        return true;
    case EventKeyboard::KeyCode::KEY_DPAD_DOWN:
        *direction = Widget::FocusDirection::DOWN;
        return true;
    default:
        return false;
    }
}

} // namespace

Widget::FocusNavigationController::FocusNavigationController(EventDispatcher* dispatcher)
    : _firstFocusedWidget(Widget::getCurrentFocusedWidget())
    , _dispatcher(dispatcher)
{
    _dispatcher->retain();
}

Widget::FocusNavigationController::~FocusNavigationController()
{
    removeKeyListener();
    _dispatcher->release();
}

void Widget::FocusNavigationController::setNavigationEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (enabled)
        addKeyListener();
    else
        removeKeyListener();
}

void Widget::FocusNavigationController::addKeyListener()
{
    if (_keyboardListener)
        return;
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) {
        handleDpadKey(key, event);
    };
    // Held here as well as by the dispatcher, so removing it is safe whatever the dispatcher did.
    _keyboardListener->retain();
    _dispatcher->addEventListenerWithFixedPriority(_keyboardListener, _keyboardEventPriority);
}

void Widget::FocusNavigationController::removeKeyListener()
{
    if (!_keyboardListener)
        return;
    // Once removed, the dispatcher calls it no more, even during a dispatch under way.
    _dispatcher->removeEventListener(_keyboardListener);
    _keyboardListener->release();
    _keyboardListener = nullptr;
}

void Widget::FocusNavigationController::handleDpadKey(EventKeyboard::KeyCode key, Event*)
{
    Widget* first = _firstFocusedWidget.get();
    FocusDirection direction = FocusDirection::LEFT;
    if (!_enabled || !first || _handlingKey || !directionOf(key, &direction))
        return;
    first->retain();
    _handlingKey = true;
    Widget* next = first->findNextFocusedWidget(direction, first);
    _handlingKey = false;
    first->release();
    if (_retired)
    {
        delete this;
        return;
    }
    _firstFocusedWidget.reset(next);
}

bool Widget::FocusNavigationController::retireAfterKey()
{
    if (!_handlingKey)
        return false;
    removeKeyListener();
    _retired = true;
    return true;
}

} // namespace kite::ui
