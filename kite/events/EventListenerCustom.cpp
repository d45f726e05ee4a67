/*
 * Passes custom events to one callback, using the name given to create as the listener id. The
 * function that init installs looks the callback up again at each event and skips an empty one.
 */
#include "kite/events/EventListenerCustom.h"

#include "kite/events/EventCustom.h"

namespace kite {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback)
{
    return createAutoreleased<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const ListenerID& listenerId,
                               const std::function<void(EventCustom*)>& callback)
{
    onCustomEvent = callback;
    return EventListener::init(Type::CUSTOM, listenerId, [this](Event* event) {
        if (onCustomEvent)
        {
            onCustomEvent(static_cast<EventCustom*>(event));
        }
    });
}

bool EventListenerCustom::checkAvailable()
{
    return EventListener::checkAvailable() && onCustomEvent != nullptr;
}

EventListenerCustom* EventListenerCustom::clone()
{
    // The id goes back in as the event name, so the copy listens for the same events.
    return create(getListenerID(), onCustomEvent);
}

} // namespace kite
