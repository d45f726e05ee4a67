#pragma once

#include "kite/events/EventListener.h"

#include <functional>
#include <string>

namespace kite {

class EventCustom;

// Receives the custom events sent under its event name, which is its listener id. The physics-contact
// and assets-manager listeners derive from it.
class EventListenerCustom : public EventListener
{
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);

    // Registrable with a callback.
    bool checkAvailable() override;
    // Same event name, same callback.
    EventListenerCustom* clone() override;

protected:
    friend class EventListener;
    EventListenerCustom() = default;
    bool init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback);

    std::function<void(EventCustom*)> onCustomEvent;
};

} // namespace kite
