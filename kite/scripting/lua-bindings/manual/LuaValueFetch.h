#pragma once

#include "kite/runtime/Value.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

namespace kite::luabinding {

// Any script value as an engine value, for the generated bindings that take one: a table that
// holds itself, or nests deeper than tables may, is refused.
inline bool fetch(lua_State* L, int lo, Value* out, const char* signature)
{
    return luaval_to_value(L, lo, out, signature);
}

} // namespace kite::luabinding
