#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// Class kt.GLNode, table kt.DrawPrimitives and the module "gl".
// Registered by the Lua stack when it opens its state; returns 0.
int register_glnode_manual(lua_State* L);

} // namespace kite
