#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds createWithTTF to kt.Label: its two argument shapes (a text, a font file and a size; or a
// font table and a text) cannot be told apart by count alone.
void addLabelManualMethods(lua_State* L);

} // namespace kite::luabinding
