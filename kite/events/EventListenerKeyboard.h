#pragma once

#include "kite/events/EventKeyboard.h"
#include "kite/events/EventListener.h"

#include <functional>

namespace kite {

// Routes key-down events to onKeyPressed and key-up events to onKeyReleased.
class EventListenerKeyboard : public EventListener
{
public:
    static const ListenerID LISTENER_ID;

    static EventListenerKeyboard* create();

    // Registrable with at least one of the two callbacks set.
    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    friend class EventListener;
    EventListenerKeyboard() = default;
    bool init();
};

} // namespace kite
