#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The draw-handler registration of kt.GLNode.
// Registered by the Lua stack when it opens its state; returns 0.
int register_glnode_draw_handler(lua_State* L);

} // namespace kite
