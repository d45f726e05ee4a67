#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The deprecated global helpers.
// Registered by the Lua stack when it opens its state; returns 0.
int register_all_kite_manual_deprecated(lua_State* L);

} // namespace kite
