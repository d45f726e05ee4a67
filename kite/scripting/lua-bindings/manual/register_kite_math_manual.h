#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The global matrix and vector helper functions.
// Registered by the Lua stack when it opens its state; returns 0.
int register_kite_math_manual(lua_State* L);

} // namespace kite
