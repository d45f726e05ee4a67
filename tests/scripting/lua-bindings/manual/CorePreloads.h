#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {
namespace test {

// Sets the global `name` of L to a set (names as keys) of the modules the Lua core preloads by
// itself: LuaJIT's ffi and jit.* among them, none for Lua 5.1. Tests of what the engine preloads
// leave those out, so they hold on either core.
inline void setCorePreloads(lua_State* L, const char* name)
{
    lua_State* bare = luaL_newstate();
    luaL_openlibs(bare);
    lua_newtable(L);
    lua_getglobal(bare, "package");
    lua_getfield(bare, -1, "preload");
    for (lua_pushnil(bare); lua_next(bare, -2) != 0; lua_pop(bare, 1))
    {
        lua_pushstring(L, lua_tostring(bare, -2));
        lua_pushboolean(L, 1);
        lua_rawset(L, -3);
    }
    lua_close(bare);
    lua_setglobal(L, name);
}

} // namespace test
} // namespace kite
