#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated scene-builder classes (module "kt"): the animation manager and the reader.
// lua_kite_scenebuilder_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_scenebuilder.py. Called by
// register_scenebuilder_module; expects the global table at the stack top and returns 1.
int register_all_kite_scenebuilder(lua_State* L);

} // namespace kite
