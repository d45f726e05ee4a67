#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated bindings of the UI widgets (module "ktui"), lua_kite_ui_auto.cpp beside this
// header, written by tools/bindgen (`make bindings`) from
// kite/scripting/lua-bindings/descriptions/kite_ui.py. The core module must be registered first:
// it holds the widgets' bases. Leaves the stack as it found it; returns 1.
int register_all_kite_ui(lua_State* L);

} // namespace kite
