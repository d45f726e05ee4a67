#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The LuaSocket preloads, the script WebSocket and XMLHttpRequest. One of the optional modules the launch hook registers; returns 1.
int register_network_module(lua_State* L);

} // namespace kite
