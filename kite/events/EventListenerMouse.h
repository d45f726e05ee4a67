#pragma once

#include "kite/events/EventListener.h"

#include <functional>

namespace kite {

// Routes mouse events by their type to the four callbacks; a listener without any is harmless.
class EventListenerMouse : public EventListener
{
public:
    static const ListenerID LISTENER_ID;

    static EventListenerMouse* create();

    bool checkAvailable() override { return true; }
    EventListenerMouse* clone() override;

    std::function<void(Event*)> onMouseDown;
    std::function<void(Event*)> onMouseUp;
    std::function<void(Event*)> onMouseMove;
    std::function<void(Event*)> onMouseScroll;

protected:
    friend class EventListener;
    EventListenerMouse() = default;
    bool init();
};

} // namespace kite
