/*
 * Sends each mouse event to the callback that matches its type. The function installed by init
 * picks the callback anew for every event, so callbacks may be set or replaced after create.
 */
#include "kite/events/EventListenerMouse.h"

#include "kite/events/EventMouse.h"

namespace kite {

const EventListener::ListenerID EventListenerMouse::LISTENER_ID = "__kt_mouse";

EventListenerMouse* EventListenerMouse::create()
{
    return createAutoreleased<EventListenerMouse>();
}

bool EventListenerMouse::init()
{
    return EventListener::init(Type::MOUSE, LISTENER_ID, [this](Event* event) {
        // Points at a member instead of copying the std::function for each event.
        const std::function<void(Event*)>* callback = nullptr;
        switch (static_cast<EventMouse*>(event)->getMouseEventType())
        {
        case EventMouse::MouseEventType::MOUSE_DOWN:
            callback = &onMouseDown;
            break;
        case EventMouse::MouseEventType::MOUSE_UP:
            callback = &onMouseUp;
            break;
        case EventMouse::MouseEventType::MOUSE_MOVE:
            callback = &onMouseMove;
            break;
        case EventMouse::MouseEventType::MOUSE_SCROLL:
            callback = &onMouseScroll;
            break;
        default:
            // MOUSE_NONE ends here, so the pointer is set whenever the dereference below is
            // reached.
            return;
        }
        if (*callback)
        {
            (*callback)(event);
        }
    });
}

EventListenerMouse* EventListenerMouse::clone()
{
    EventListenerMouse* copy = create();
    if (copy != nullptr)
    {
        // create leaves all four callbacks empty, so a callback added to the class must be copied
        // here too.
        copy->onMouseDown = onMouseDown;
        copy->onMouseUp = onMouseUp;
        copy->onMouseMove = onMouseMove;
        copy->onMouseScroll = onMouseScroll;
    }
    return copy;
}

} // namespace kite
