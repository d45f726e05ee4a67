#include "kite/scripting/lua-bindings/manual/lua_kite_extension_manual.h"

#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/ui/extension/Control.h"

namespace kite {

namespace {

using luabinding::argumentCount;
using luabinding::checkManualSelf;

constexpr const char* kControl = "kt.Control";

ScriptHandlerType controlHandlerType(int bit)
{
    return static_cast<ScriptHandlerType>(static_cast<int>(ScriptHandlerType::CONTROL_TOUCH_DOWN)
                                          + bit);
}

int raiseControlCount(lua_State* L, const char* format, const char* signature, int argc,
                      int expected)
{
    lua_pushfstring(L, format, signature, argc, expected);
    return lua_error(L);
}

// (function, events): the function handles each event of the mask. Each event holds its own
// reference to the function, so unregistering one leaves the others working.
int lua_kite_extension_Control_registerControlEventHandler(lua_State* L)
{
    auto* control = checkManualSelf<extension::Control>(L, kControl, "registerControlEventHandler");
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseControlCount(
            L, "%s function of Control has wrong number of arguments: %d, was expecting %d\n",
            "kt.Control:registerControlEventHandler", argc, 2);
    const int events = static_cast<int>(tolua_tonumber(L, 3, 0));
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    for (int bit = 0; bit < extension::Control::kEventCount; ++bit)
    {
        if ((events & (1 << bit)) == 0)
            continue;
        handlers->registerScriptHandler(control, toluafix_ref_function(L, 2, 0),
                                        controlHandlerType(bit));
    }
    return 0;
}

// (events): removes the handler of the mask's lowest event only.
int lua_kite_extension_Control_unregisterControlEventHandler(lua_State* L)
{
    auto* control =
        checkManualSelf<extension::Control>(L, kControl, "unregisterControlEventHandler");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseControlCount(
            L, "%s function of Control  has wrong number of arguments: %d, was expecting %d\n",
            "kt.Control:unregisterControlEventHandler", argc, 1);
    const int events = static_cast<int>(tolua_tonumber(L, 2, 0));
    for (int bit = 0; bit < extension::Control::kEventCount; ++bit)
    {
        if ((events & (1 << bit)) != 0)
        {
            ScriptHandlerMgr::getInstance()->unregisterScriptHandler(control,
                                                                     controlHandlerType(bit));
            break;
        }
    }
    return 0;
}

const luaL_Reg kControlMethods[] = {
    {"registerControlEventHandler", lua_kite_extension_Control_registerControlEventHandler},
    {"unregisterControlEventHandler", lua_kite_extension_Control_unregisterControlEventHandler},
    {nullptr, nullptr},
};

} // namespace

int register_all_kite_extension_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    luabinding::addMethods(L, kControl, kControlMethods);
    return 0;
}

} // namespace kite
