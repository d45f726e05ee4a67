#include "kite/scripting/lua-bindings/manual/LuaAssetsManagerDelegateProtocol.h"

#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace kite {

namespace {

void send(void* delegate, ScriptHandlerType type, int value)
{
    if (ScriptHandlerMgr::getInstance()->getObjectHandler(delegate, type) == 0)
        return;
    BasicScriptData data{delegate, &value};
    LuaEngine::getInstance()->handleEvent(type, &data);
}

} // namespace

LuaAssetsManagerDelegateProtocol::~LuaAssetsManagerDelegateProtocol()
{
    // Never pushed to Lua, so nothing else releases its functions.
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
}

void LuaAssetsManagerDelegateProtocol::onError(extension::AssetsManagerError errorCode)
{
    send(this, ScriptHandlerType::ASSETSMANAGER_ERROR, static_cast<int>(errorCode));
}

void LuaAssetsManagerDelegateProtocol::onProgress(int percent)
{
    send(this, ScriptHandlerType::ASSETSMANAGER_PROGRESS, percent);
}

void LuaAssetsManagerDelegateProtocol::onSuccess()
{
    send(this, ScriptHandlerType::ASSETSMANAGER_SUCCESS, 0);
}

} // namespace kite
