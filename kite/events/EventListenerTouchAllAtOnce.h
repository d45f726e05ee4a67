#pragma once

#include "kite/events/EventListener.h"

#include <functional>
#include <vector>

namespace kite {

class Touch;

// Receives every phase of every touch that no swallowing one-by-one listener kept for itself.
class EventListenerTouchAllAtOnce : public EventListener
{
public:
    static const ListenerID LISTENER_ID;

    static EventListenerTouchAllAtOnce* create();

    // Registrable with at least one of the four callbacks set.
    bool checkAvailable() override;
    EventListenerTouchAllAtOnce* clone() override;

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

protected:
    friend class EventListener;
    EventListenerTouchAllAtOnce() = default;
    bool init();
};

} // namespace kite
