#include "kite/scripting/lua-bindings/manual/tolua_value_root.h"

#include "kite/scripting/lua-bindings/manual/ObjectMethodLookup.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite {

namespace {

const char* const kValueRootKey = "tolua_value_root";

} // namespace

void tolua_pushusertype_and_addtoroot(lua_State* L, void* value, const char* type)
{
    tolua_pushusertype(L, value, type); // stack: ud
    if (value == nullptr)
        return;
    // tolua++ gives an object it meets again under a more derived class that class's metatable.
    luabinding::ObjectMethodLookup::keepOwnFieldsVisible(L, -1);
    toluafix_push_registry_table(L, kValueRootKey); // stack: ud root
    lua_pushlightuserdata(L, value);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3); // root[value] = ud
    lua_pop(L, 1); // stack: ud
}

void tolua_remove_value_from_root(lua_State* L, void* value)
{
    toluafix_push_registry_table(L, kValueRootKey);
    lua_pushlightuserdata(L, value);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

} // namespace kite
