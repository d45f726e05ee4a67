#pragma once

#include "kite/events/EventKeyboard.h"
#include "kite/runtime/WeakRef.h"
#include "kite/ui/Widget.h"

namespace kite {
class Event;
class EventDispatcher;
class EventListenerKeyboard;
} // namespace kite

namespace kite::ui {

// Moves the focus on each release of a direction-pad key: 159 left, 160 right, 161 up, 162 down.
// Every move starts from the widget the last one reached, which need not be the focused widget (a
// search may end on a layout); it is held weakly, so a key after that widget is gone does nothing.
class Widget::FocusNavigationController
{
public:
    explicit FocusNavigationController(EventDispatcher* dispatcher);
    ~FocusNavigationController();
    FocusNavigationController(const FocusNavigationController&) = delete;
    FocusNavigationController& operator=(const FocusNavigationController&) = delete;

    // Registers the keyboard listener when turned on, removes it when turned off.
    void setNavigationEnabled(bool enabled);
    bool isNavigationEnabled() const { return _enabled; }
    void setFirstFocusedWidget(Widget* widget) { _firstFocusedWidget.reset(widget); }
    Widget* getFirstFocusedWidget() const { return _firstFocusedWidget.get(); }
    EventDispatcher* getDispatcher() const { return _dispatcher; }

    void addKeyListener();
    void removeKeyListener();
    void handleDpadKey(EventKeyboard::KeyCode key, Event* event);

    // Asks a controller that a focus callback ends while it handles a key to delete itself once
    // the key is handled; true when it will, false when the caller may delete it now.
    bool retireAfterKey();

private:
    EventListenerKeyboard* _keyboardListener = nullptr;
    WeakRef<Widget> _firstFocusedWidget;
    bool _enabled = false;
    int _keyboardEventPriority = 1;
    // The dispatcher the listener goes to, held for as long as the controller lives.
    EventDispatcher* _dispatcher;
    bool _handlingKey = false;
    bool _retired = false;
};

} // namespace kite::ui
