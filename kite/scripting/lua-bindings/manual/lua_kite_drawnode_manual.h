#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds the drawing methods that take point tables to kt.DrawNode: drawPolygon, drawSolidPoly,
// drawPoly, drawCardinalSpline, drawCatmullRom and drawPoints.
void addDrawNodeManualMethods(lua_State* L);

} // namespace kite::luabinding
