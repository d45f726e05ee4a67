#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::test {

// The least of the classes kt.Ref, kt.Node and kt.MenuItem that the generated bindings will register: enough
// for engine objects to reach scripts as typed user data.
inline void registerNodeClasses(lua_State* L)
{
    tolua_open(L);
    tolua_usertype(L, "kt.Ref");
    tolua_usertype(L, "kt.Node");
    tolua_usertype(L, "kt.MenuItem");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    tolua_cclass(L, "Ref", "kt.Ref", "", nullptr);
    tolua_cclass(L, "Node", "kt.Node", "kt.Ref", nullptr);
    tolua_cclass(L, "MenuItem", "kt.MenuItem", "kt.Node", nullptr);
    tolua_endmodule(L);
    tolua_endmodule(L);
}

} // namespace kite::test
