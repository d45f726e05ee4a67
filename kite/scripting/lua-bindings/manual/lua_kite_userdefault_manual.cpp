/*
 * Gives Lua scripts access to the one UserDefault store by adding getInstance to its class table.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_userdefault_manual.h"

#include "kite/platform/UserDefault.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite::luabinding {
namespace {

int lua_kite_UserDefault_getInstance(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseWrongCount(L, ModuleStyle{}, WrongCount::Handler, "kt.UserDefault:getInstance",
                               argc, 0);
    // Pushed with tolua_pushusertype, not the toluafix call used for reference-counted objects, so
    // the store gets no object tracking or ownership from Lua. Any argument raises an error before
    // this point.
    tolua_pushusertype(L, UserDefault::getInstance(), "kt.UserDefault");
    return 1;
}

const luaL_Reg kUserDefaultMethods[] = {
    {"getInstance", lua_kite_UserDefault_getInstance},
    {nullptr, nullptr},
};

} // namespace

void addUserDefaultManualMethods(lua_State* L)
{
    addMethods(L, "kt.UserDefault", kUserDefaultMethods);
}

} // namespace kite::luabinding
