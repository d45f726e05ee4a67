#include "kite/scripting/lua-bindings/manual/tolua_script_handler_mgr_open.h"

#include "kite/runtime/Ref.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <string>

namespace kite {

namespace {

const char* const kManagerType = "ScriptHandlerMgr";

// The manager that self stands for; raises the binding's "invalid" error when it is none.
ScriptHandlerMgr* managerOf(lua_State* L, const char* bindingName)
{
    auto* manager = static_cast<ScriptHandlerMgr*>(tolua_tousertype(L, 1, nullptr));
    if (manager == nullptr)
    {
        const std::string message =
            std::string("invalid 'scriptHanlderMgr' in function '") + bindingName + "'\n";
        tolua_error(L, message.c_str(), nullptr);
    }
    return manager;
}

int getInstance(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isusertable(L, 1, kManagerType, 0, &err) || !tolua_isnoobj(L, 2, &err))
    {
        tolua_error(L, "#ferror in function 'getInstance'.", &err);
        return 0;
    }
    tolua_pushusertype(L, ScriptHandlerMgr::getInstance(), kManagerType);
    return 1;
}

int registerScriptHandler(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kManagerType, 0, &err) || !tolua_isusertype(L, 2, "kt.Ref", 0, &err)
        || !toluafix_isfunction(L, 3, "LUA_FUNCTION", 0, &err) || !tolua_isnumber(L, 4, 0, &err)
        || !tolua_isnoobj(L, 5, &err))
    {
        tolua_error(L, "#ferror in function 'registerScriptHandler'.", &err);
        return 0;
    }
    ScriptHandlerMgr* manager = managerOf(L, "tolua_Kite_ScriptHandlerMgr_registerScriptHandler00");
    auto* object = static_cast<Ref*>(tolua_tousertype(L, 2, nullptr));
    const int handlerId = toluafix_ref_function(L, 3, 0);
    const auto type = static_cast<ScriptHandlerType>(static_cast<int32_t>(tolua_tonumber(L, 4, 0)));
    manager->registerScriptHandler(object, handlerId, type);
    return 0;
}

int unregisterScriptHandler(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kManagerType, 0, &err) || !tolua_isusertype(L, 2, "kt.Ref", 0, &err)
        || !tolua_isnumber(L, 3, 0, &err) || !tolua_isnoobj(L, 4, &err))
    {
        tolua_error(L, "#ferror in function 'unregisterScriptHandler'.", &err);
        return 0;
    }
    ScriptHandlerMgr* manager =
        managerOf(L, "tolua_Kite_ScriptHandlerMgr_unregisterScriptHandler00");
    auto* object = static_cast<Ref*>(tolua_tousertype(L, 2, nullptr));
    const auto type = static_cast<ScriptHandlerType>(static_cast<int32_t>(tolua_tonumber(L, 3, 0)));
    manager->unregisterScriptHandler(object, type);
    return 0;
}

int removeObjectAllHandlers(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kManagerType, 0, &err) || !tolua_isusertype(L, 2, "kt.Ref", 0, &err)
        || !tolua_isnoobj(L, 3, &err))
    {
        tolua_error(L, "#ferror in function 'removeObjectAllHandlers'.", &err);
        return 0;
    }
    ScriptHandlerMgr* manager =
        managerOf(L, "tolua_Kite_ScriptHandlerMgr_removeObjectAllHandlers00");
    manager->removeObjectAllHandlers(static_cast<Ref*>(tolua_tousertype(L, 2, nullptr)));
    return 0;
}

} // namespace

int tolua_script_handler_mgr_open(lua_State* L)
{
    tolua_open(L);
    tolua_usertype(L, "ScheduleHandlerDelegate");
    tolua_usertype(L, kManagerType);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "ScriptHandlerMgr", kManagerType, "", nullptr);
    tolua_beginmodule(L, "ScriptHandlerMgr");
    tolua_function(L, "getInstance", getInstance);
    tolua_function(L, "registerScriptHandler", registerScriptHandler);
    tolua_function(L, "unregisterScriptHandler", unregisterScriptHandler);
    tolua_function(L, "removeObjectAllHandlers", removeObjectAllHandlers);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 0;
}

} // namespace kite
