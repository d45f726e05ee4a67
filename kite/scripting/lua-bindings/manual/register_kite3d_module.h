#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The 3D classes. One of the optional modules the launch hook registers; returns 1.
int register_kite3d_module(lua_State* L);

} // namespace kite
