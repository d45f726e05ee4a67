/*
 * Hands each acceleration event's sample, with the event itself, to one stored callback. The
 * function that init gives the base class reads onAccelerationEvent through the listener when an
 * event arrives, so init may assign that member after the base call.
 */
#include "kite/events/EventListenerAcceleration.h"

#include "kite/events/EventAcceleration.h"

namespace kite {

const EventListener::ListenerID EventListenerAcceleration::LISTENER_ID = "__kt_acceleration";

EventListenerAcceleration*
EventListenerAcceleration::create(const std::function<void(Acceleration*, Event*)>& callback)
{
    return createAutoreleased<EventListenerAcceleration>(callback);
}

bool EventListenerAcceleration::init(const std::function<void(Acceleration*, Event*)>& callback)
{
    const bool initialised =
        EventListener::init(Type::ACCELERATION, LISTENER_ID, [this](Event* event) {
            if (onAccelerationEvent)
            {
                onAccelerationEvent(static_cast<EventAcceleration*>(event)->getAcceleration(),
                                    event);
            }
        });
    onAccelerationEvent = callback;
    return initialised;
}

EventListenerAcceleration* EventListenerAcceleration::clone()
{
    // The callback is the only state this class adds, so creating from it is a full copy.
    return create(onAccelerationEvent);
}

} // namespace kite
