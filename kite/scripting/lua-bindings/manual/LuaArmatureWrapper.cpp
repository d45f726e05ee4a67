#include "kite/scripting/lua-bindings/manual/LuaArmatureWrapper.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace kite {

LuaArmatureWrapper* LuaArmatureWrapper::create(int handlerId)
{
    auto* wrapper = new LuaArmatureWrapper();
    wrapper->autorelease();
    ScriptHandlerMgr::getInstance()->registerScriptHandler(wrapper, handlerId,
                                                           ScriptHandlerType::ARMATURE_EVENT);
    return wrapper;
}

LuaArmatureWrapper::~LuaArmatureWrapper()
{
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
}

void LuaArmatureWrapper::raise(int eventType, void* eventData)
{
    LuaArmatureWrapperEventData wrapperData;
    wrapperData.eventType = eventType;
    wrapperData.eventData = eventData;
    BasicScriptData data{this, &wrapperData};
    LuaEngine::getInstance()->handleEvent(ScriptHandlerType::ARMATURE_EVENT, &data);
}

void LuaArmatureWrapper::addArmatureFileInfoAsyncCallback(float percent)
{
    if (ScriptHandlerMgr::getInstance()->getObjectHandler(this, ScriptHandlerType::ARMATURE_EVENT)
        == 0)
        return;
    raise(LuaArmatureWrapperEventData::ASYNC_LOADING_EVENT, &percent);
}

} // namespace kite
