#include "kite/scripting/lua-bindings/manual/register_all_kite_manual_deprecated.h"

#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <cstring>
#include <string>

namespace kite {

namespace {

// Names that keep their "KT" prefix: the global classes of that name, and the scene-builder's
// animation manager.
const char* const kPrefixedNames[] = {
    "SBAnimationManager", "KTString", "KTPoint", "KTRect", "KTSize", "KTArray"};

bool keepsPrefix(const std::string& name)
{
    for (const char* prefixed : kPrefixedNames)
        if (name.find(prefixed) != std::string::npos)
            return true;
    return false;
}

// The Lua type an older script means: a "KT" prefix is dropped ("KTNode" is "Node"), then a class
// name maps to its Lua type ("Node" to "kt.Node"), and anything else is taken as it stands.
std::string resolvedTypeName(const std::string& name)
{
    const std::string shortened =
        name.compare(0, 2, "KT") == 0 && !keepsPrefix(name) ? name.substr(2) : name;
    const auto found = luaTypeByClassName.find(shortened);
    return found != luaTypeByClassName.end() ? found->second : shortened;
}

// tolua.cast with the names of older scripts translated. A type without a script class gives
// nil and a log line: tolua++'s own cast would read the missing class's metatable.
int castToResolvedType(lua_State* L)
{
    const char* name = lua_tostring(L, 2);
    void* pointer =
        lua_islightuserdata(L, 1) ? lua_touserdata(L, 1) : tolua_tousertype(L, 1, nullptr);
    if (name == nullptr || pointer == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    const std::string type = resolvedTypeName(name);
    luaL_getmetatable(L, type.c_str());
    const bool registered = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!registered)
    {
        toluafix_pushusertype_or_nil(L, pointer, type.c_str());
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushstring(L, type.c_str());
    lua_call(L, 2, 1);
    return 1;
}

} // namespace

// Replaces tolua.cast; tolua++'s own cast stays reachable to the replacement as its upvalue.
int register_all_kite_manual_deprecated(lua_State* L)
{
    lua_getglobal(L, "tolua");
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, "cast");
        lua_pushcclosure(L, castToResolvedType, 1);
        lua_setfield(L, -2, "cast");
    }
    lua_pop(L, 1);
    return 0;
}

} // namespace kite
