#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated experimental tile-map classes (module "ktexp").
// Registered by the Lua stack when it opens its state; returns 0.
int register_all_kite_experimental(lua_State* L);

} // namespace kite
