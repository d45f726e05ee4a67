#pragma once

#include "kite/events/EventListenerAcceleration.h"

namespace kite {

// An accelerometer listener made for a script: its callback hands each sample and its event to
// the Lua handler registered for it under the acceleration handler type. The script's binding
// registers that handler on the listener this returns.
class LuaEventListenerAcceleration : public EventListenerAcceleration
{
public:
    // Autoreleased; null when the listener cannot be made.
    static EventListenerAcceleration* create();

    // With a handler id of its own for the same Lua function: a plain copy would keep calling
    // back in the name of its source, which may be gone by then.
    EventListenerAcceleration* clone() override;

private:
    LuaEventListenerAcceleration() = default;
};

} // namespace kite
