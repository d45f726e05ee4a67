#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

class PointArray;

namespace luabinding {

// The array table of point tables at the position as a new, autoreleased point array, or null
// for an empty table. False when the value is not such a table.
bool pointArrayAt(lua_State* L, int lo, PointArray** array);

} // namespace luabinding
} // namespace kite
