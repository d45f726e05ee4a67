#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated simple audio engine class (module "kt").
// lua_kite_simpleaudio_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_simpleaudio.py. Called by register_kiteaudio_module;
// expects the global table at the stack top and returns 1.
int register_all_kite_simpleaudio(lua_State* L);

} // namespace kite
