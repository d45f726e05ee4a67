#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated studio classes (module "kts").
// lua_kite_studio_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_studio.py. Called by register_studio_module, first;
// expects the global table at the stack top and returns 1.
int register_all_kite_studio(lua_State* L);

} // namespace kite
