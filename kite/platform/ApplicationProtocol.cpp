#include "kite/platform/ApplicationProtocol.h"

#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"

namespace kite {

// The script engine goes before the pools, so no autoreleased object reaches a dead engine.
ApplicationProtocol::~ApplicationProtocol()
{
    ScriptEngineManager::destroyInstance();
    PoolManager::destroyInstance();
}

} // namespace kite
