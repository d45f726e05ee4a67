#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The hand-written methods of the UI classes: Lua functions as widget touch and click callbacks,
// and a layout parameter's margin as a table. Set into the class tables that
// register_all_kite_ui made; a class that is not registered gets nothing. Returns 0.
int register_all_kite_ui_manual(lua_State* L);

namespace luabinding {

// create, registerScriptHandler and clone of "kt.EventListenerFocus", whose generated class has
// no methods: the focus listener's callback takes widgets, so it comes with the UI module.
void addFocusListenerMethods(lua_State* L);

} // namespace luabinding

} // namespace kite
