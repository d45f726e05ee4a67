#pragma once

#include "kite/events/EventListener.h"

#include <functional>

namespace kite {

class Acceleration;

// Calls its callback with each accelerometer sample.
class EventListenerAcceleration : public EventListener
{
public:
    static const ListenerID LISTENER_ID;

    static EventListenerAcceleration*
    create(const std::function<void(Acceleration*, Event*)>& callback);

    // Always registrable; an empty callback makes the listener ignore the samples.
    bool checkAvailable() override { return true; }
    EventListenerAcceleration* clone() override;

protected:
    friend class EventListener;
    EventListenerAcceleration() = default;
    bool init(const std::function<void(Acceleration*, Event*)>& callback);

    std::function<void(Acceleration*, Event*)> onAccelerationEvent;
};

} // namespace kite
