/*
 * Holds four callbacks for batches of touches, one per touch phase. create leaves them empty and
 * the owner fills them in; checkAvailable and clone both work from these members.
 */
#include "kite/events/EventListenerTouchAllAtOnce.h"

namespace kite {

const EventListener::ListenerID EventListenerTouchAllAtOnce::LISTENER_ID = "__kt_touch_all_at_once";

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

bool EventListenerTouchAllAtOnce::init()
{
    // The dispatcher calls the typed callbacks itself, never the on-event callback.
    return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr);
}

bool EventListenerTouchAllAtOnce::checkAvailable()
{
    // A listener with only onTouchesEnded set passes, so no phase may be assumed to have a
    // callback.
    return onTouchesBegan != nullptr || onTouchesMoved != nullptr || onTouchesEnded != nullptr
           || onTouchesCancelled != nullptr;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone()
{
    EventListenerTouchAllAtOnce* copy = create();
    if (copy != nullptr)
    {
        // Each phase is copied by hand; one left out would stay empty in the copy.
        copy->onTouchesBegan = onTouchesBegan;
        copy->onTouchesMoved = onTouchesMoved;
        copy->onTouchesEnded = onTouchesEnded;
        copy->onTouchesCancelled = onTouchesCancelled;
    }
    return copy;
}

} // namespace kite
