#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated image filters and filtered sprites (module "kt"), lua_kite_extension_filter_auto.cpp
// beside this header, from descriptions/kite_extension_filter.py. Registered by
// registerExtraLuaModules; returns 1.
int register_all_kite_extension_filter(lua_State* L);

} // namespace kite
