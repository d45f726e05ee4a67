#pragma once

#include "kite/runtime/Event.h"

#include <string>

namespace kite {

// An event listeners subscribe to by name, carrying an untyped user-data pointer.
class EventCustom : public Event
{
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}

    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    const std::string& getEventName() const { return _eventName; }

protected:
    void* _userData = nullptr;
    std::string _eventName;
};

} // namespace kite
