#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// kt.Console: wait, send and addCommand, whose script commands run their handler on the main
// thread with the client id and the argument text.
void addConsoleManualMethods(lua_State* L);

} // namespace kite::luabinding
