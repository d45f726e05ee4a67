#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The global LuaObjcBridge of the platform class bridge.
// Registered by the Lua stack when it opens its state; returns 0.
int lua_objc_bridge_open(lua_State* L);

} // namespace kite
