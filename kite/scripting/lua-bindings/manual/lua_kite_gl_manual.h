#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// The global table "gl": OpenGL ES 2.0 for scripts that draw for themselves. Must be called at the
// global module level.
void registerGLTable(lua_State* L);

} // namespace kite::luabinding
