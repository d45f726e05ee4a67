#pragma once

#include "kite/events/EventListener.h"

#include <functional>

namespace kite {

namespace ui {
class Widget;
}

// Calls onFocusChanged with the widget losing the focus and the widget getting it.
class EventListenerFocus : public EventListener
{
public:
    static const ListenerID LISTENER_ID;

    static EventListenerFocus* create();

    // Registrable with onFocusChanged set.
    bool checkAvailable() override { return onFocusChanged != nullptr; }
    EventListenerFocus* clone() override;

    std::function<void(ui::Widget*, ui::Widget*)> onFocusChanged;

protected:
    friend class EventListener;
    EventListenerFocus() = default;
    bool init();
};

} // namespace kite
