#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// The older scripts' container classes KTArray and KTString, at the global module level.
void registerDeprecatedContainers(lua_State* L);

} // namespace kite::luabinding
