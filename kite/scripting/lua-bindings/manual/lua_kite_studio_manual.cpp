#include "kite/scripting/lua-bindings/manual/lua_kite_studio_manual.h"

#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureAnimation.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/scripting/lua-bindings/manual/CustomGUIReader.h"
#include "kite/scripting/lua-bindings/manual/LuaArmatureWrapper.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite {

namespace {

using luabinding::WrongCount;
using studio::Armature;
using studio::ArmatureAnimation;
using studio::ArmatureDataManager;
using studio::Bone;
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
    luabinding::refuseNilStrings(L, "createTimeline", {2});
    std::string fileName;
    if (!luaval_to_std_string(L, 2, &fileName, "kt.CSLoader:createTimeline"))
        return 0;
    luabinding::pushObject(L, CSLoader::createTimeline(fileName), "kts.ActionTimeline");
    return 1;
}

// ---- armatures -----------------------------------------------------------------------------

// The wrapper that carries the handler at the position; the list holding it keeps it alive as
// long as the callback that copies the list.
Vector<LuaArmatureWrapper*> wrapperFor(lua_State* L, int lo)
{
    Vector<LuaArmatureWrapper*> holder;
    holder.pushBack(LuaArmatureWrapper::create(toluafix_ref_function(L, lo, 0)));
    return holder;
}

int lua_kite_studio_ArmatureAnimation_setMovementEventCallFunc(lua_State* L)
{
    auto* animation = luabinding::checkManualSelf<ArmatureAnimation>(L, "kts.ArmatureAnimation",
                                                                     "setMovementEventCallFunc");
    if (!animation)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Handler,
                          "'setMovementEventCallFunc' function of ArmatureAnimation", argc, 1);
    const Vector<LuaArmatureWrapper*> holder = wrapperFor(L, 2);
    animation->setMovementEventCallFunc(
        [holder](Armature* armature, studio::MovementEventType type, const std::string& id) {
            LuaArmatureMovementEventData values;
            values.armature = armature;
            values.movementType = static_cast<int>(type);
            values.movementID = id;
            holder.at(0)->raise(LuaArmatureWrapperEventData::MOVEMENT_EVENT, &values);
        });
    return 0;
}

int lua_kite_studio_ArmatureAnimation_setFrameEventCallFunc(lua_State* L)
{
    auto* animation = luabinding::checkManualSelf<ArmatureAnimation>(L, "kts.ArmatureAnimation",
                                                                     "setFrameEventCallFunc");
    if (!animation)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Handler,
                          "'setFrameEventCallFunc' function of ArmatureAnimation", argc, 1);
    const Vector<LuaArmatureWrapper*> holder = wrapperFor(L, 2);
    animation->setFrameEventCallFunc(
        [holder](Bone* bone, const std::string& name, int originIndex, int currentIndex) {
            LuaArmatureFrameEventData values;
            values.bone = bone;
            values.frameEventName = name;
            values.originFrameIndex = originIndex;
            values.currentFrameIndex = currentIndex;
            holder.at(0)->raise(LuaArmatureWrapperEventData::FRAME_EVENT, &values);
        });
    return 0;
}

// The handler hears the loading progress; the manager holds the wrapper until the last call.
int lua_kite_studio_ArmatureDataManager_addArmatureFileInfoAsync(lua_State* L)
{
    auto* manager = luabinding::checkManualSelf<ArmatureDataManager>(L, "kts.ArmatureDataManager",
                                                                     "addArmatureFileInfoAsync");
    if (!manager)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 4 && argc != 2)
        return raiseCount(L, WrongCount::Handler,
                          "'addArmatureFileInfoAsync' function of ArmatureDataManager", argc, 2);
    // Refused before the handler is kept and any path is read: the error skips destructors.
    luabinding::refuseNilStrings(L, "addArmatureFileInfoAsync", {2, 3, 4});
    auto path = [L](int lo) {
        const char* text = tolua_tostring(L, lo, "");
        return std::string(text ? text : "");
    };
    LuaArmatureWrapper* wrapper = LuaArmatureWrapper::create(toluafix_ref_function(L, argc + 1, 0));
    const auto progress =
        static_cast<SchedulerSelector>(&LuaArmatureWrapper::addArmatureFileInfoAsyncCallback);
    if (argc == 4)
        manager->addArmatureFileInfoAsync(path(2), path(3), path(4), wrapper, progress);
    else
        manager->addArmatureFileInfoAsync(path(2), wrapper, progress);
    return 0;
}

int lua_kite_studio_Bone_setIgnoreMovementBoneData(lua_State* L)
{
    auto* bone = luabinding::checkManualSelf<Bone>(L, "kts.Bone", "setIgnoreMovementBoneData");
    if (!bone)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Handler, "'setIgnoreMovementBoneData' function of Bone ",
                          argc, 1);
    bone->setIgnoreMovementBoneData(tolua_toboolean(L, 2, 0) != 0);
    return 0;
}

int lua_kite_studio_Bone_getIgnoreMovementBoneData(lua_State* L)
{
    auto* bone = luabinding::checkManualSelf<Bone>(L, "kts.Bone", "getIgnoreMovementBoneData");
    if (!bone)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseCount(L, WrongCount::Handler, "'getIgnoreMovementBoneData' function of Bone ",
                          argc, 0);
    tolua_pushboolean(L, bone->getIgnoreMovementBoneData());
    return 1;
}

// ---- script-defined widget classes ------------------------------------------------------------

int lua_kite_studio_CustomGUIReader_create(lua_State* L)
{
    const int argc = luabinding::argumentCount(L);
    luabinding::refuseNilStrings(L, "create", {2});
    std::string className;
    if (argc != 3 || !luaval_to_std_string(L, 2, &className, "kts.CustomGUIReader:create"))
        return raiseCount(L, WrongCount::OverloadedStatic, "kts.CustomGUIReader:create", argc, 3);
    const int createHandler = toluafix_ref_function(L, 3, 0);
    const int setPropsHandler = toluafix_ref_function(L, 4, 0);
    luabinding::pushObject(
        L, studio::CustomGUIReader::create(className, createHandler, setPropsHandler),
        "kts.CustomGUIReader");
    return 1;
}

const luaL_Reg kArmatureAnimationMethods[] = {
    {"setMovementEventCallFunc", lua_kite_studio_ArmatureAnimation_setMovementEventCallFunc},
    {"setFrameEventCallFunc", lua_kite_studio_ArmatureAnimation_setFrameEventCallFunc},
    {nullptr, nullptr},
};

const luaL_Reg kArmatureDataManagerMethods[] = {
    {"addArmatureFileInfoAsync", lua_kite_studio_ArmatureDataManager_addArmatureFileInfoAsync},
    {nullptr, nullptr},
};

const luaL_Reg kBoneMethods[] = {
    {"setIgnoreMovementBoneData", lua_kite_studio_Bone_setIgnoreMovementBoneData},
    {"getIgnoreMovementBoneData", lua_kite_studio_Bone_getIgnoreMovementBoneData},
    {nullptr, nullptr},
};

const luaL_Reg kCustomGUIReaderMethods[] = {
    {"create", lua_kite_studio_CustomGUIReader_create},
    {nullptr, nullptr},
};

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
    luabinding::addMethods(L, "kts.ArmatureAnimation", kArmatureAnimationMethods);
    luabinding::addMethods(L, "kts.ArmatureDataManager", kArmatureDataManagerMethods);
    luabinding::addMethods(L, "kts.Bone", kBoneMethods);
    luabinding::addMethods(L, "kts.ActionTimelineCache", kActionTimelineCacheMethods);
    luabinding::addMethods(L, "kts.ActionTimeline", kActionTimelineMethods);
    return 1;
}

int register_all_kite_csloader_manual(lua_State* L)
{
    luabinding::addMethods(L, "kt.CSLoader", kCSLoaderMethods);
    return 1;
}

int register_custom_gui_reader(lua_State* L)
{
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "kts", 0);
    tolua_beginmodule(L, "kts");
    luabinding::registerClass<studio::CustomGUIReader, false>(
        L, "CustomGUIReader", "kts.CustomGUIReader", "kt.Ref", kCustomGUIReaderMethods);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

} // namespace kite
