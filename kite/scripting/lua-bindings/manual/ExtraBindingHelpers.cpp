/*
 * Reads script arguments by stack position for the bindings. The checking functions raise a Lua
 * error, which does not return, so callers can use their results untested, while the lenient ones
 * fall back to null, 0 or false. Self takes position 1, so messages subtract one: position 2 is
 * reported as argument 1.
 */
#include "kite/scripting/lua-bindings/manual/ExtraBindingHelpers.h"

#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <cmath>
#include <cstdio>

namespace kite::extrabinding {

void* checkedSelf(lua_State* L, const char* typeName, const char* method)
{
    tolua_Error err;
    // User data that was emptied can still pass the type check and then yields null, so a wrong
    // type and a dead object end at the same test.
    void* self =
        tolua_isusertype(L, 1, typeName, 0, &err) ? tolua_tousertype(L, 1, nullptr) : nullptr;
    if (self == nullptr)
        luaL_error(L, "%s: self is not a live %s", method, typeName);
    return self;
}

const char* requiredString(lua_State* L, int position, const char* method)
{
    if (!lua_isstring(L, position))
        luaL_error(L, "%s: argument %d is not a string", method, position - 1);
    // A number is converted to a string in its stack slot, so the pointer holds only while that
    // slot keeps the value.
    return lua_tostring(L, position);
}

const char* optionalString(lua_State* L, int position)
{
    return lua_isstring(L, position) ? lua_tostring(L, position) : nullptr;
}

const char* requiredBytes(lua_State* L, int position, const char* method, size_t* length)
{
    requiredString(L, position, method);
    return lua_tolstring(L, position, length);
}

double number(lua_State* L, int position)
{
    return lua_isnumber(L, position) ? lua_tonumber(L, position) : 0;
}

bool boolean(lua_State* L, int position)
{
    return lua_toboolean(L, position) != 0;
}

int function(lua_State* L, int position)
{
    return lua_isfunction(L, position) ? toluafix_ref_function(L, position, 0) : 0;
}

size_t checkedLength(lua_State* L, int position, size_t available, const char* method)
{
    // The limits are tested as doubles, before the cast, because casting a negative, NaN or
    // oversized value is undefined. With 10 bytes available, 3.7 gives 3 and 10.5 raises the
    // error.
    const double length = number(L, position);
    if (std::isnan(length) || length < 0)
        luaL_error(L, "%s: length %s is negative", method, lua_tostring(L, position));
    if (length > static_cast<double>(available))
    {
        // Lua's own formatting knows no %g.
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.14g", length);
        luaL_error(L, "%s: length %s is longer than the data (%d bytes)", method, shown,
                   static_cast<int>(available));
    }
    return static_cast<size_t>(length);
}

void emptiedWhenDeleted(const char* typeidName, const char* typeName)
{
    luaTypeOfUnmappedPlainObjects[typeidName] = typeName;
}

void pushString(lua_State* L, const char* text)
{
    if (text == nullptr)
        lua_pushnil(L);
    else
        tolua_pushstring(L, text);
}

} // namespace kite::extrabinding
