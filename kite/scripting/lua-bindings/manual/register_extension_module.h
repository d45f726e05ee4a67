#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The control widgets, the table view and the assets managers. One of the optional modules the launch hook registers; returns 1.
int register_extension_module(lua_State* L);

} // namespace kite
