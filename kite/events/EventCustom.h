#pragma once

#include "kite/events/Event.h"

#include <string>

namespace kite {

// An event that listeners subscribe to by name, carrying an untyped user-data pointer it does not own.
class EventCustom : public Event
{
public:
    // The name is copied: changing the caller's string later does not change who receives the event.
    explicit EventCustom(const std::string& eventName)
        : Event(Type::CUSTOM)
        , _eventName(eventName)
    {
    }

    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    const std::string& getEventName() const { return _eventName; }

private:
    void* _userData = nullptr;
    std::string _eventName;
};

} // namespace kite
