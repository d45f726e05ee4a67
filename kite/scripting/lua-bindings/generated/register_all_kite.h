#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated bindings of the core classes (module "kt"), lua_kite_core_auto.cpp beside this
// header, written by tools/bindgen (`make bindings`) from
// kite/scripting/lua-bindings/descriptions/kite_core.py. Registered by the Lua stack when
// it opens its state, before any other module; returns 1.
int register_all_kite(lua_State* L);

} // namespace kite
