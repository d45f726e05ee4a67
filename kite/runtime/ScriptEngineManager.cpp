/*
 * Keeps a single lazily created holder whose engine receives node events and deletion notices. The
 * static senders look the engine up through getInstalledEngine, which does not create the holder,
 * so they do nothing before an engine is installed or after destroyInstance. The three event
 * senders differ in how they treat the called-from-script flag.
 */
#include "kite/runtime/ScriptEngineManager.h"

#include <cstdint>

#include "kite/runtime/ScriptEngineProtocol.h"

namespace kite {

namespace {
ScriptEngineManager* instance = nullptr;

int sendNodeEvent(ScriptEngineProtocol* engine, Node* node, int action)
{
    int32_t actionCode = action;
    // The payload points at the action, so the code sits in a local that lives until sendEvent
    // returns.
    NodeEventData data{node, &actionCode};
    ScriptEngineEvent event{ScriptEventKind::NODE, &data};
    return engine->sendEvent(&event);
}
} // namespace

ScriptEngineManager* ScriptEngineManager::getInstance()
{
    if (instance == nullptr)
    {
        instance = new ScriptEngineManager();
    }
    return instance;
}

void ScriptEngineManager::destroyInstance()
{
    delete instance;
    instance = nullptr;
}

ScriptEngineProtocol* ScriptEngineManager::getInstalledEngine()
{
    return instance == nullptr ? nullptr : instance->_scriptEngine;
}

ScriptEngineManager::~ScriptEngineManager()
{
    delete _scriptEngine;
}

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine)
{
    // Without this test, installing the current engine again would delete it and then store the
    // dangling pointer.
    if (engine == _scriptEngine)
    {
        return;
    }
    delete _scriptEngine;
    _scriptEngine = engine;
}

void ScriptEngineManager::plainObjectDeleted(void* object, const char* typeName)
{
    if (ScriptEngineProtocol* engine = getInstalledEngine())
    {
        engine->removePlainScriptObject(object, typeName);
    }
}

bool ScriptEngineManager::sendNodeEventToLua(Node* node, int action)
{
    ScriptEngineProtocol* engine = getInstalledEngine();
    if (engine == nullptr)
    {
        return false;
    }
    if (engine->isCalledFromScript())
    {
        // Clearing the flag limits it to one skipped event: the next call sends again unless the
        // flag was set anew.
        engine->setCalledFromScript(false);
        return false;
    }
    return sendNodeEvent(engine, node, action) != 0;
}

bool ScriptEngineManager::sendNodeEventToLuaIfFree(Node* node, int action)
{
    ScriptEngineProtocol* engine = getInstalledEngine();
    if (engine == nullptr || engine->isCalledFromScript())
    {
        return false;
    }
    return sendNodeEvent(engine, node, action) != 0;
}

int ScriptEngineManager::sendEventToLua(Node* node, int action)
{
    ScriptEngineProtocol* engine = getInstalledEngine();
    return engine == nullptr ? 0 : sendNodeEvent(engine, node, action);
}

} // namespace kite
