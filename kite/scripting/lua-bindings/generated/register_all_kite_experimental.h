#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated experimental tile-map classes (module "ktexp").
// lua_kite_experimental_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_experimental.py. Registered by the Lua stack when
// it opens its state; returns 1.
int register_all_kite_experimental(lua_State* L);

} // namespace kite
