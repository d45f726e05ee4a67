/*
 * Splits keyboard events between a press and a release callback, chosen at each event by
 * isPressed. Both callbacks are empty after create and are set by the owner.
 */
#include "kite/events/EventListenerKeyboard.h"

namespace kite {

const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__kt_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createAutoreleased<EventListenerKeyboard>();
}

bool EventListenerKeyboard::init()
{
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
        auto* keyboardEvent = static_cast<EventKeyboard*>(event);
        // A reference avoids copying a std::function per key event. With only onKeyPressed set, a
        // release selects the empty onKeyReleased and does nothing.
        const auto& callback = keyboardEvent->isPressed() ? onKeyPressed : onKeyReleased;
        if (callback)
        {
            callback(keyboardEvent->getKeyCode(), event);
        }
    });
}

bool EventListenerKeyboard::checkAvailable()
{
    return onKeyPressed != nullptr || onKeyReleased != nullptr;
}

EventListenerKeyboard* EventListenerKeyboard::clone()
{
    EventListenerKeyboard* copy = create();
    if (copy != nullptr)
    {
        copy->onKeyPressed = onKeyPressed;
        copy->onKeyReleased = onKeyReleased;
    }
    return copy;
}

} // namespace kite
