#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The studio classes (module "kts") and the node loader. One of the optional modules the launch hook registers; returns 1.
int register_studio_module(lua_State* L);

} // namespace kite
