#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds to kt.Node, in order: its script handler and update handler methods, the setters that
// take a table or two numbers, a getPosition with two results, child enumeration with a Lua
// callback and the table forms of the transforms.
void addNodeManualMethods(lua_State* L);

// Adds getAllTouches to kt.GLView.
void addGLViewManualMethods(lua_State* L);

} // namespace kite::luabinding
