#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated 3D classes (module "kt").
// lua_kite_3d_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_3d.py. Called by register_kite3d_module; expects
// the global table at the stack top and returns 1.
int register_all_kite_3d(lua_State* L);

} // namespace kite
