#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The hand-written methods of the extension's classes: Lua functions as a control's event handlers.
// Set into the class tables that register_all_kite_extension made; a class that is not registered
// gets nothing. Returns 0.
int register_all_kite_extension_manual(lua_State* L);

} // namespace kite
