#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated extra services' classes (module "kt"), in their own binding shape:
// lua_kite_extra_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_extra.py. Called by registerExtraLuaModules; each
// returns 1, and each luaopen_ form only calls its register function.
int register_all_kite_extra(lua_State* L);
int luaopen_kite_extra(lua_State* L);
int register_all_kite_extra_helper(lua_State* L);
int luaopen_kite_extra_helper(lua_State* L);
int register_all_kite_extra_store(lua_State* L);
int luaopen_kite_extra_store(lua_State* L);

} // namespace kite
