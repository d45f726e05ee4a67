/*
 * Maps object pointers to lists of type and handler id pairs, and gives ids back to the Lua engine
 * when their pairs are replaced or removed. A pair is taken out before its id is released, so a
 * release that leads back here does not meet it again. Lookups take the first pair of a type.
 */
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

#include "kite/runtime/RefuseNull.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"

#include <algorithm>

namespace kite {

namespace {
ScriptHandlerMgr* s_sharedManager = nullptr;
}

ScriptHandlerMgr* ScriptHandlerMgr::getInstance()
{
    if (s_sharedManager == nullptr)
        s_sharedManager = new ScriptHandlerMgr();
    return s_sharedManager;
}

void ScriptHandlerMgr::destroyInstance()
{
    // Does not call releaseHandler for the ids still stored; a later getInstance starts with an
    // empty registry.
    delete s_sharedManager;
    s_sharedManager = nullptr;
}

void ScriptHandlerMgr::releaseHandler(int handlerId)
{
    LuaEngine::getInstance()->removeScriptHandler(handlerId);
}

void ScriptHandlerMgr::registerScriptHandler(void* object, int handlerId, HandlerType type)
{
    if (refuseNull(object, "ScriptHandlerMgr::registerScriptHandler", "object"))
    {
        // Nothing will ever call the handler: its function goes now.
        releaseHandler(handlerId);
        return;
    }
    // Without this the older pair would stay in front and getObjectHandler would keep returning
    // its id.
    unregisterScriptHandler(object, type);
    _handlers[object].emplace_back(type, handlerId);
}

void ScriptHandlerMgr::unregisterScriptHandler(void* object, HandlerType type)
{
    const auto found = _handlers.find(object);
    if (found == _handlers.end())
        return;
    auto& pairs = found->second;
    const auto pair = std::find_if(pairs.begin(), pairs.end(),
                                   [type](const HandlerPair& p) { return p.first == type; });
    if (pair == pairs.end())
        return;
    // Copied out first because erase invalidates the iterator.
    const int handlerId = pair->second;
    pairs.erase(pair);
    releaseHandler(handlerId);
}

int ScriptHandlerMgr::getObjectHandler(void* object, HandlerType type) const
{
    const auto found = _handlers.find(object);
    if (found == _handlers.end())
        return 0;
    for (const HandlerPair& pair : found->second)
    {
        if (pair.first == type)
            return pair.second;
    }
    return 0;
}

void ScriptHandlerMgr::removeObjectAllHandlers(void* object)
{
    const auto found = _handlers.find(object);
    if (found == _handlers.end())
        return;
    // Taken out first: releasing a handler may destroy objects that come back here.
    const std::vector<HandlerPair> pairs = std::move(found->second);
    _handlers.erase(found);
    for (const HandlerPair& pair : pairs)
        releaseHandler(pair.second);
}

ScriptHandlerMgr::HandlerType ScriptHandlerMgr::addCustomHandler(void* object, int handlerId)
{
    auto& pairs = _handlers[object];
    // An empty list gives 10000 and the next call 10001. Only the last pair counts, so once 10001
    // is unregistered the next call hands it out again.
    const HandlerType type =
        pairs.empty() ? HandlerType::EVENT_CUSTOM_BEGAN
                      : static_cast<HandlerType>(static_cast<int32_t>(pairs.back().first) + 1);
    pairs.emplace_back(type, handlerId);
    return type;
}

bool ScriptHandlerMgr::copyHandler(void* source, void* copy, HandlerType type)
{
    const int handlerId = getObjectHandler(source, type);
    if (handlerId == 0 || copy == nullptr)
        return false;
    const int copyId = LuaEngine::getInstance()->reallocateScriptHandler(handlerId);
    // Returning here leaves an earlier handler of the copy in place, as only registration replaces
    // it.
    if (copyId <= 0)
        return false;
    registerScriptHandler(copy, copyId, type);
    return true;
}

} // namespace kite
