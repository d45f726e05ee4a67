#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated studio node loader class (module "kt").
// lua_kite_csloader_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_csloader.py. Called by register_studio_module, second;
// expects the global table at the stack top and returns 1.
int register_all_kite_csloader(lua_State* L);

} // namespace kite
