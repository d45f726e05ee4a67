#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

class Event;

// Delivers events to listeners. Created disabled: nothing is delivered until the Director has
// a GL view.
class EventDispatcher : public Ref
{
public:
    EventDispatcher() = default;

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    void dispatchEvent(Event* event);
    void removeAllEventListeners();

private:
    bool _isEnabled = false;
};

} // namespace kite
