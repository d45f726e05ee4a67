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

// What the two-number form gives back: nothing (the node classes' own form), or the object, for
// classes whose every setter chains.
enum class BlendNumbersResult
{
    Nothing,
    Self,
};

namespace detail {

// Upvalue 1 is the generated setBlendFunc, upvalue 2 the Lua class name.
template <class T, BlendNumbersResult Result>
int setBlendFuncWithNumbers(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 2)
    {
        // Run in this call's own frame, not through lua_call: an error the generated form
        // raises then names the script line that called, where the class words its errors so.
        return lua_tocfunction(L, lua_upvalueindex(1))(L);
    }
    const char* luaType = lua_tostring(L, lua_upvalueindex(2));
    T* self = checkManualSelf<T>(L, luaType, "setBlendFunc");
    const std::string signature = std::string(luaType) + ":setBlendFunc";
    int source = 0;
    int destination = 0;
    const bool ok = luaval_to_int32(L, 2, &source, signature.c_str())
                    && luaval_to_int32(L, 3, &destination, signature.c_str());
    if (!ok)
        return 0;
    self->setBlendFunc(BlendFunc{uint32_t(source), uint32_t(destination)});
    if constexpr (Result == BlendNumbersResult::Nothing)
        return 0;
    lua_settop(L, 1);
    return 1;
}

} // namespace detail

// Sets that two-number setBlendFunc on the class luaType. The one-table form it hands other
// counts to is the generated one of the class tableFormType (luaType itself when null: the class
// that declares it; a subclass names its base).
template <class T, BlendNumbersResult Result = BlendNumbersResult::Nothing>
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
        // Only a generated binding, a plain C function, is called in the wrapper's frame.
        bool generated = lua_tocfunction(L, -1) != nullptr;
        if (generated && lua_getupvalue(L, -1, 1) != nullptr)
        {
            lua_pop(L, 1);
            generated = false;
        }
        if (generated)
        {
            lua_pushstring(L, luaType);
            lua_pushcclosure(L, &detail::setBlendFuncWithNumbers<T, Result>, 2);
            lua_rawset(L, -3);
        }
        else
        {
            lua_pop(L, 2);
        }
    }
    lua_pop(L, 2);
}

} // namespace kite::luabinding
