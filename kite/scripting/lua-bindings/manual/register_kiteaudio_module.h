#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The simple audio engine's script classes. One of the optional modules the launch hook registers; returns 1.
int register_kiteaudio_module(lua_State* L);

} // namespace kite
