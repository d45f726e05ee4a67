#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Gives each node class that blends a setBlendFunc that also takes the two factors as numbers
// (source, destination); every other argument count goes on to the class's generated one-table
// form, kept as the new function's upvalue.
void addBlendManualMethods(lua_State* L);

} // namespace kite::luabinding
