#include "kite/runtime/ScriptHandlerEntry.h"

#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"

namespace kite {

ScriptHandlerEntry::~ScriptHandlerEntry()
{
    if (_handler == 0)
    {
        return;
    }
    // At shutdown the engine is destroyed before the pools drain; its references died with it.
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine())
    {
        engine->removeScriptHandler(_handler);
    }
    _handler = 0;
}

} // namespace kite
