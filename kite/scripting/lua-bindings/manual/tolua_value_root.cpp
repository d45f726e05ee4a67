#include "kite/scripting/lua-bindings/manual/tolua_value_root.h"

namespace kite {

namespace {

const char* const kValueRootKey = "tolua_value_root";

// Pushes the root table, creating it on first use.
void pushValueRoot(lua_State* L)
{
    lua_pushstring(L, kValueRootKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, kValueRootKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

} // namespace

void tolua_pushusertype_and_addtoroot(lua_State* L, void* value, const char* type)
{
    tolua_pushusertype(L, value, type); // stack: ud
    if (value == nullptr)
        return;
    pushValueRoot(L); // stack: ud root
    lua_pushlightuserdata(L, value);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3); // root[value] = ud
    lua_pop(L, 1); // stack: ud
}

void tolua_remove_value_from_root(lua_State* L, void* value)
{
    pushValueRoot(L);
    lua_pushlightuserdata(L, value);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

} // namespace kite
