#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated physics classes (module "kt").
// Registered by the Lua stack when it opens its state; returns 0.
int register_all_kite_physics(lua_State* L);

} // namespace kite
