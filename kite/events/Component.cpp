#include "kite/events/Component.h"

#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"

#include <cstdint>

namespace kite {

namespace {
// Life-cycle codes of a component event.
constexpr int32_t kComponentEnter = 0;
constexpr int32_t kComponentExit = 1;
constexpr int32_t kComponentUpdate = 2;

// What a component event carries to the script engine.
struct ComponentEventData
{
    void* component;
    int32_t* action;
};
} // namespace

Component::Component()
{
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    _scriptType = engine ? static_cast<int>(engine->getScriptType()) : 0;
}

Component* Component::create()
{
    auto* component = new Component();
    if (!component->init())
    {
        delete component;
        return nullptr;
    }
    component->autorelease();
    return component;
}

void Component::onEnter()
{
    sendScriptEvent(kComponentEnter);
}

void Component::onExit()
{
    sendScriptEvent(kComponentExit);
}

void Component::update(float)
{
    sendScriptEvent(kComponentUpdate);
}

// Only engines with a script object per engine object hear components; a hook that a script itself
// triggered is not echoed back to it.
void Component::sendScriptEvent(int action)
{
    if (_scriptType != static_cast<int>(ScriptType::OBJECT_BOUND))
        return;
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (!engine)
        return;
    if (engine->isCalledFromScript())
    {
        engine->setCalledFromScript(false);
        return;
    }
    int32_t code = action;
    ComponentEventData data{this, &code};
    ScriptEngineEvent event{ScriptEventKind::COMPONENT, &data};
    engine->sendEvent(&event);
}

} // namespace kite
