#pragma once

#include "kite/runtime/BlendFunc.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <string>

namespace kite::luabinding {

// Gives each node class that blends a setBlendFunc that also takes the two factors as numbers
// (source, destination); every other argument count goes on to the class's generated one-table
// form, kept as the new function's upvalue.
void addBlendManualMethods(lua_State* L);

namespace detail {

// Upvalue 1 is the generated setBlendFunc, upvalue 2 the Lua class name.
template <class T>
int setBlendFuncWithNumbers(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 2)
    {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
        return lua_gettop(L);
    }
    const char* luaType = lua_tostring(L, lua_upvalueindex(2));
    T* self = checkManualSelf<T>(L, luaType, "setBlendFunc");
    const std::string signature = std::string(luaType) + ":setBlendFunc";
    int source = 0;
    int destination = 0;
    const bool ok = luaval_to_int32(L, 2, &source, signature.c_str())
                    && luaval_to_int32(L, 3, &destination, signature.c_str());
    if (ok)
        self->setBlendFunc(BlendFunc{uint32_t(source), uint32_t(destination)});
    return 0;
}

} // namespace detail

// Sets that two-number setBlendFunc on the class luaType. The one-table form it hands other
// counts to is the generated one of the class tableFormType (luaType itself when null: the class
// that declares it; a subclass names its base).
template <class T>
void wrapSetBlendFunc(lua_State* L, const char* luaType, const char* tableFormType = nullptr)
{
    lua_pushstring(L, tableFormType != nullptr ? tableFormType : luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1) && lua_istable(L, -2))
    {
        lua_pushstring(L, "setBlendFunc");
        lua_pushstring(L, "setBlendFunc");
        lua_rawget(L, -4);
        lua_pushstring(L, luaType);
        lua_pushcclosure(L, &detail::setBlendFuncWithNumbers<T>, 2);
        lua_rawset(L, -3);
    }
    lua_pop(L, 2);
}

} // namespace kite::luabinding
