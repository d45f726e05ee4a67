#include "kite/scripting/lua-bindings/manual/lua_kite_studio_manual.h"

#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite {

namespace {

using studio::timeline::ActionTimeline;
using studio::timeline::Frame;

// The Lua function becomes the action's frame-event callback: each event frame the action passes
// is handed to it under the frame's own class. The handler id lives as long as the program.
int lua_kite_studio_ActionTimeline_setFrameEventCallFunc(lua_State* L)
{
    auto* action = luabinding::checkManualSelf<ActionTimeline>(L, "kts.ActionTimeline",
                                                               "setFrameEventCallFunc");
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return luabinding::raiseWrongCount(
            L, luabinding::ModuleStyle{}, luabinding::WrongCount::Handler,
            "'setFrameEventCallFunc' function of ActionTimeline", argc, 1);
    const int handler = toluafix_ref_function(L, 2, 0);
    action->setFrameEventCallFunc([handler](Frame* frame) {
        LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
        lua_State* state = stack->getLuaState();
        toluafix_pushusertype_ktobject(state, frame, getLuaTypeName(frame, "kts.Frame"));
        stack->executeFunctionByHandler(handler, 1);
    });
    return 0;
}

const luaL_Reg kActionTimelineMethods[] = {
    {"setFrameEventCallFunc", lua_kite_studio_ActionTimeline_setFrameEventCallFunc},
    {nullptr, nullptr},
};

} // namespace

int register_all_kite_studio_manual(lua_State* L)
{
    luabinding::addMethods(L, "kts.ActionTimeline", kActionTimelineMethods);
    return 1;
}

int register_all_kite_csloader_manual(lua_State*)
{
    return 1;
}

int register_custom_gui_reader(lua_State*)
{
    return 1;
}

} // namespace kite
