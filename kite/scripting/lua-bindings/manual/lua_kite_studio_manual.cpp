#include "kite/scripting/lua-bindings/manual/lua_kite_studio_manual.h"

#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite {

namespace {

using luabinding::WrongCount;
using studio::timeline::ActionTimeline;
using studio::timeline::ActionTimelineCache;
using studio::timeline::Frame;

// These methods word their errors without the calling line's position.
int raiseCount(lua_State* L, WrongCount form, const char* signature, int argc, int expected)
{
    return luabinding::raiseWrongCount(L, luabinding::ModuleStyle{}, form, signature, argc,
                                       expected);
}

// The shared cache, as plain user data the engine empties when it destroys the cache.
int lua_kite_studio_ActionTimelineCache_getInstance(lua_State* L)
{
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseCount(L, WrongCount::Static, "kts.ActionTimelineCache:getInstance", argc, 0);
    luabinding::pushObject(L, ActionTimelineCache::getInstance(), "kts.ActionTimelineCache");
    return 1;
}

// The Lua function becomes the action's frame-event callback: each event frame the action passes
// is handed to it under the frame's own class. The handler id lives as long as the program.
int lua_kite_studio_ActionTimeline_setFrameEventCallFunc(lua_State* L)
{
    auto* action = luabinding::checkManualSelf<ActionTimeline>(L, "kts.ActionTimeline",
                                                               "setFrameEventCallFunc");
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Handler,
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

// The timeline action of a node file, or nil; a name that does not convert gives nothing.
int lua_kite_csloader_CSLoader_createTimeline(lua_State* L)
{
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Static, "kt.CSLoader:createTimeline", argc, 1);
    std::string fileName;
    if (!luaval_to_std_string(L, 2, &fileName, "kt.CSLoader:createTimeline"))
        return 0;
    luabinding::pushObject(L, CSLoader::createTimeline(fileName), "kts.ActionTimeline");
    return 1;
}

const luaL_Reg kActionTimelineCacheMethods[] = {
    {"getInstance", lua_kite_studio_ActionTimelineCache_getInstance},
    {nullptr, nullptr},
};

const luaL_Reg kCSLoaderMethods[] = {
    {"createTimeline", lua_kite_csloader_CSLoader_createTimeline},
    {nullptr, nullptr},
};

const luaL_Reg kActionTimelineMethods[] = {
    {"setFrameEventCallFunc", lua_kite_studio_ActionTimeline_setFrameEventCallFunc},
    {nullptr, nullptr},
};

} // namespace

int register_all_kite_studio_manual(lua_State* L)
{
    luabinding::addMethods(L, "kts.ActionTimelineCache", kActionTimelineCacheMethods);
    luabinding::addMethods(L, "kts.ActionTimeline", kActionTimelineMethods);
    return 1;
}

int register_all_kite_csloader_manual(lua_State* L)
{
    luabinding::addMethods(L, "kt.CSLoader", kCSLoaderMethods);
    return 1;
}

int register_custom_gui_reader(lua_State*)
{
    return 1;
}

} // namespace kite
