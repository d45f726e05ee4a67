/*
 * Turns a focus event into a call with its two widgets. create yields a listener without a
 * callback, so the owner must set onFocusChanged before checkAvailable passes.
 */
#include "kite/events/EventListenerFocus.h"

#include "kite/events/EventFocus.h"

namespace kite {

const EventListener::ListenerID EventListenerFocus::LISTENER_ID = "__kt_focus_event";

EventListenerFocus* EventListenerFocus::create()
{
    return createAutoreleased<EventListenerFocus>();
}

bool EventListenerFocus::init()
{
    return EventListener::init(Type::FOCUS, LISTENER_ID, [this](Event* event) {
        // A callback cleared after registration makes the listener ignore the event.
        if (onFocusChanged)
        {
            auto* focusEvent = static_cast<EventFocus*>(event);
            onFocusChanged(focusEvent->getWidgetLoseFocus(), focusEvent->getWidgetGetFocus());
        }
    });
}

EventListenerFocus* EventListenerFocus::clone()
{
    EventListenerFocus* copy = create();
    if (copy != nullptr)
    {
        // create takes no callback; without this assignment the copy would fail checkAvailable.
        copy->onFocusChanged = onFocusChanged;
    }
    return copy;
}

} // namespace kite
