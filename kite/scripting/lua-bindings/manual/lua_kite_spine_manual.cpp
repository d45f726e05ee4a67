#include "kite/scripting/lua-bindings/manual/lua_kite_spine_manual.h"

#include "kite/editor-support/spine/runtime/spAnimation.h"
#include "kite/editor-support/spine/runtime/spAnimationState.h"
#include "kite/editor-support/spine/runtime/spEvent.h"
#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaSkeletonAnimation.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/LuaValue.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_blend_manual.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <string>

namespace kite {

namespace {

using luabinding::WrongCount;
using spine::SkeletonAnimation;

const char* const kLuaType = "sp.SkeletonAnimation";

// The four event kinds scripts number 0 to 3, as the state numbers its events.
constexpr int kEventKinds = 4;
const char* const kEventTypeNames[kEventKinds] = {"start", "end", "complete", "event"};

// These methods word their errors without the calling line's position.
int raiseCount(lua_State* L, WrongCount form, const char* signature, int argc, int expected)
{
    return luabinding::raiseWrongCount(L, luabinding::ModuleStyle{}, form, signature, argc,
                                       expected);
}

ScriptHandlerMgr::HandlerType handlerTypeOf(int kind)
{
    return static_cast<ScriptHandlerMgr::HandlerType>(
        static_cast<int>(ScriptHandlerMgr::HandlerType::EVENT_SPINE_ANIMATION_START) + kind);
}

// What a script's handler receives; the event record is copied, as it lives only for the call.
LuaValueDict eventTable(const SkeletonAnimation& skeleton, int trackIndex, int kind,
                        const spine::spEvent* event, int loopCount)
{
    const spine::spTrackEntry* entry = skeleton.getState()->getCurrent(trackIndex);
    LuaValueDict table;
    table["type"] = LuaValue::stringValue(kEventTypeNames[kind]);
    table["trackIndex"] = LuaValue::intValue(trackIndex);
    table["animation"] =
        LuaValue::stringValue(entry != nullptr ? entry->animation->getName() : std::string());
    table["loopCount"] = LuaValue::intValue(loopCount);
    if (event != nullptr)
    {
        LuaValueDict data;
        data["name"] = LuaValue::stringValue(event->data->name);
        data["intValue"] = LuaValue::intValue(event->intValue);
        data["floatValue"] = LuaValue::floatValue(event->floatValue);
        data["stringValue"] = LuaValue::stringValue(event->stringValue);
        table["eventData"] = LuaValue::dictValue(data);
    }
    return table;
}

// Calls the handler id the listener carries, not a registry lookup: after an unregistration the
// id names no function, and nothing is called.
void callHandler(SkeletonAnimation* skeleton, int handler, int kind, int trackIndex,
                 const spine::spEvent* event, int loopCount)
{
    LuaEngine* engine = LuaEngine::getExistingInstance();
    LuaStack* stack = engine != nullptr ? engine->getLuaStack() : nullptr;
    if (skeleton == nullptr || handler == 0 || stack == nullptr || stack->getLuaState() == nullptr)
        return;
    stack->pushLuaValueDict(eventTable(*skeleton, trackIndex, kind, event, loopCount));
    stack->executeFunctionByHandler(handler, 1);
}

// Sets the engine listener of that kind, calling the handler.
void setListener(SkeletonAnimation* skeleton, int handler, int kind)
{
    switch (kind)
    {
    case spine::spAnimationState::Start:
        skeleton->setStartListener([skeleton, handler](int track) {
            callHandler(skeleton, handler, spine::spAnimationState::Start, track, nullptr, 0);
        });
        break;
    case spine::spAnimationState::End:
        skeleton->setEndListener([skeleton, handler](int track) {
            callHandler(skeleton, handler, spine::spAnimationState::End, track, nullptr, 0);
        });
        break;
    case spine::spAnimationState::Complete:
        skeleton->setCompleteListener([skeleton, handler](int track, int loopCount) {
            callHandler(skeleton, handler, spine::spAnimationState::Complete, track, nullptr,
                        loopCount);
        });
        break;
    default:
        skeleton->setEventListener([skeleton, handler](int track, spine::spEvent* event) {
            callHandler(skeleton, handler, spine::spAnimationState::Event, track, event, 0);
        });
        break;
    }
}

bool validKind(int kind)
{
    return kind >= 0 && kind < kEventKinds;
}

// Skeleton file, atlas file and an optional scale (1 when absent).
int lua_kite_spine_SkeletonAnimation_create(lua_State* L)
{
    const int argc = luabinding::argumentCount(L);
    if (argc != 2 && argc != 3)
        return raiseCount(L, WrongCount::Handler, "'createWithFile' function of SkeletonAnimation",
                          argc, 2);
    luabinding::refuseNilStrings(L, "create", {2, 3});
    const char* skeletonFile = tolua_tostring(L, 2, "");
    const char* atlasFile = tolua_tostring(L, 3, "");
    const auto scale = static_cast<float>(argc == 3 ? tolua_tonumber(L, 4, 1) : 1);
    LuaSkeletonAnimation* skeleton =
        LuaSkeletonAnimation::createWithFile(skeletonFile, atlasFile, scale);
    luabinding::pushObject(L, skeleton, kLuaType);
    return 1;
}

// (function, kind): the function hears the skeleton's events of that kind as tables.
int lua_kite_spine_SkeletonAnimation_registerSpineEventHandler(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kLuaType, 0, &err)
        || !toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, &err) || !tolua_isnumber(L, 3, 0, &err)
        || !tolua_isnoobj(L, 4, &err))
        return luabinding::raiseToluaError(L, "#ferror in function 'registerSpineEventHandler'.",
                                           &err);
    auto* skeleton = static_cast<SkeletonAnimation*>(tolua_tousertype(L, 1, nullptr));
    if (skeleton == nullptr)
    {
        kite::log("registerSpineEventHandler: the skeleton is nil");
        return 0;
    }
    const int kind = static_cast<int>(tolua_tonumber(L, 3, 0));
    if (!validKind(kind))
    {
        // Nothing would ever call it: the function is not kept.
        kite::log("registerSpineEventHandler: unknown event kind %d", kind);
        return 0;
    }
    const int handler = toluafix_ref_function(L, 2, 0);
    setListener(skeleton, handler, kind);
    ScriptHandlerMgr::getInstance()->registerScriptHandler(skeleton, handler, handlerTypeOf(kind));
    return 0;
}

// (kind): releases the handler of that kind; an unknown kind releases the start handler.
int lua_kite_spine_SkeletonAnimation_unregisterSpineEventHandler(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kLuaType, 0, &err) || !tolua_isnumber(L, 2, 0, &err)
        || !tolua_isnoobj(L, 3, &err))
        return luabinding::raiseToluaError(L, "#ferror in function 'unregisterScriptHandler'.",
                                           &err);
    auto* skeleton = static_cast<SkeletonAnimation*>(tolua_tousertype(L, 1, nullptr));
    if (skeleton == nullptr)
    {
        kite::log("unregisterSpineEventHandler: the skeleton is nil");
        return 0;
    }
    const int kind = static_cast<int>(tolua_tonumber(L, 2, 0));
    ScriptHandlerMgr::getInstance()->unregisterScriptHandler(
        skeleton, handlerTypeOf(validKind(kind) ? kind : 0));
    return 0;
}

// (track, name, loop, optional delay): queues the animation and returns the skeleton.
int lua_kite_spine_SkeletonAnimation_addAnimation(lua_State* L)
{
    auto* skeleton = luabinding::checkManualSelf<SkeletonAnimation>(L, kLuaType, "addAnimation");
    const int argc = luabinding::argumentCount(L);
    if (argc != 3 && argc != 4)
        return raiseCount(L, WrongCount::Instance, "addAnimation", argc, 3);
    luabinding::refuseNilStrings(L, "addAnimation", {3});
    const char* signature = "sp.SkeletonAnimation:addAnimation";
    int track = 0;
    std::string name;
    bool loop = false;
    double delay = 0;
    if (!luaval_to_int32(L, 2, &track, signature) || !luaval_to_std_string(L, 3, &name, signature)
        || !luaval_to_boolean(L, 4, &loop, signature)
        || (argc == 4 && !luaval_to_number(L, 5, &delay, signature)))
        return 0;
    return luabinding::returnSelfAfter(
        L, [&] { skeleton->addAnimation(track, name, loop, static_cast<float>(delay)); });
}

// (track, name, loop): plays the animation at once and returns the skeleton.
int lua_kite_spine_SkeletonAnimation_setAnimation(lua_State* L)
{
    auto* skeleton = luabinding::checkManualSelf<SkeletonAnimation>(L, kLuaType, "setAnimation");
    const int argc = luabinding::argumentCount(L);
    if (argc != 3)
        return raiseCount(L, WrongCount::Instance, "setAnimation", argc, 3);
    luabinding::refuseNilStrings(L, "setAnimation", {3});
    const char* signature = "sp.SkeletonAnimation:setAnimation";
    int track = 0;
    std::string name;
    bool loop = false;
    if (!luaval_to_int32(L, 2, &track, signature) || !luaval_to_std_string(L, 3, &name, signature)
        || !luaval_to_boolean(L, 4, &loop, signature))
        return 0;
    return luabinding::returnSelfAfter(L, [&] { skeleton->setAnimation(track, name, loop); });
}

const luaL_Reg kHandlerMethods[] = {
    {"create", lua_kite_spine_SkeletonAnimation_create},
    {"registerSpineEventHandler", lua_kite_spine_SkeletonAnimation_registerSpineEventHandler},
    {"unregisterSpineEventHandler", lua_kite_spine_SkeletonAnimation_unregisterSpineEventHandler},
    {nullptr, nullptr},
};

const luaL_Reg kAnimationMethods[] = {
    {"addAnimation", lua_kite_spine_SkeletonAnimation_addAnimation},
    {"setAnimation", lua_kite_spine_SkeletonAnimation_setAnimation},
    {nullptr, nullptr},
};

} // namespace

int register_all_kite_spine_manual(lua_State* L)
{
    luabinding::addMethods(L, kLuaType, kHandlerMethods);
    luabinding::wrapSetBlendFunc<SkeletonAnimation>(L, kLuaType, "sp.SkeletonRenderer");
    luabinding::addMethods(L, kLuaType, kAnimationMethods);
    luaTypeByTypeidName[typeid(LuaSkeletonAnimation).name()] = kLuaType;
    luaTypeByClassName["SkeletonAnimation"] = kLuaType;
    return 0;
}

} // namespace kite
