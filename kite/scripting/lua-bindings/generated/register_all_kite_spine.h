#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated skeleton classes (module "sp").
// lua_kite_spine_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_spine.py. Called by register_spine_module; expects
// the global table at the stack top and returns 1.
int register_all_kite_spine(lua_State* L);

} // namespace kite
