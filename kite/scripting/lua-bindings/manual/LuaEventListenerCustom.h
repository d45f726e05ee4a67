#pragma once

#include "kite/events/EventListenerCustom.h"

#include <string>

namespace kite {

// A custom-event listener made for a script: its callback hands each event to the Lua handler
// registered for it under the custom-event handler type. The script's binding registers that
// handler on the listener this returns.
class LuaEventListenerCustom : public EventListenerCustom
{
public:
    // Autoreleased; null when the listener cannot be made.
    static EventListenerCustom* create(const std::string& eventName);

    // The same event name, with a handler id of its own for the same Lua function: a plain copy
    // would keep calling back in the name of its source, which may be gone by then.
    EventListenerCustom* clone() override;

private:
    LuaEventListenerCustom() = default;
};

} // namespace kite
