#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The global class ScriptHandlerMgr of the script handler registry.
// Registered by the Lua stack when it opens its state; returns 0. Its functions take objects of
// the class "kt.Ref" and handler types as numbers.
int tolua_script_handler_mgr_open(lua_State* L);

} // namespace kite
