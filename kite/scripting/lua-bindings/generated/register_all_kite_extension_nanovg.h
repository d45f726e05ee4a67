#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated vector-drawing nodes (module "kt"), lua_kite_extension_nanovg_auto.cpp beside
// this header, from descriptions/kite_extension_nanovg.py. Registered by registerExtraLuaModules,
// before the hand-written point-array methods; returns 1.
int register_all_kite_extension_nanovg(lua_State* L);

} // namespace kite
