#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The hand-written methods of ktexp.TMXLayer.
// Registered by the Lua stack when it opens its state; returns 0.
int register_all_kite_experimental_manual(lua_State* L);

} // namespace kite
