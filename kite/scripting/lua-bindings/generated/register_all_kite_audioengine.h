#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated id-based audio engine and profile classes (module "ktexp").
// lua_kite_audioengine_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_audioengine.py. Called by register_audioengine_module;
// expects the global table at the stack top and returns 1.
int register_all_kite_audioengine(lua_State* L);

} // namespace kite
