#pragma once

#include "kite/events/Event.h"

#include <cstdint>
#include <vector>

namespace kite {

class Touch;

// One phase of a batch of touches. The touches belong to the producer; the event holds plain pointers.
class EventTouch : public Event
{
public:
    // The GL view has this many touch slots, so no event of its carries more touches.
    static const int MAX_TOUCHES = 15;

    enum class EventCode : std::int32_t
    {
        BEGAN = 0,
        MOVED = 1,
        ENDED = 2,
        CANCELLED = 3,
    };

    EventTouch();

    EventCode getEventCode() const { return _eventCode; }
    void setEventCode(EventCode eventCode) { _eventCode = eventCode; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }
    void addTouch(Touch* touch) { _touches.push_back(touch); }

private:
    EventCode _eventCode = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

} // namespace kite
