#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds the methods that let scripts take input through event listeners, class by class in the
// registration order: create, registerScriptHandler and clone of the keyboard, one-by-one touch,
// all-at-once touch and mouse listeners, then the creators of the custom and acceleration
// listeners, which take the Lua function themselves.
void addEventListenerManualMethods(lua_State* L);

} // namespace kite::luabinding
