#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luamodules {

// Raises the message as it stands, without the calling line's position, so scripts can compare
// the modules' error texts. Never returns; typed int so a function can end with it.
int raiseMessage(lua_State* L, const char* format, ...);

} // namespace kite::luamodules
