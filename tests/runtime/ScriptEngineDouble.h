/*
 * Provides a recording script engine and a reference-counted object for the runtime tests. A test
 * installs the engine through the shared holder, triggers runtime code, then reads the public
 * vectors to see which objects, handlers and events were reported. Probe runs a callback when it
 * is destroyed, which lets a test observe the moment its last reference goes.
 */
#pragma once

#include <functional>
#include <vector>

#include "kite/runtime/Ref.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"

namespace kite::testing {

// Records what the engine core tells the script engine. Events are copied out of their records,
// which live only during the call.
class ScriptEngineDouble : public ScriptEngineProtocol
{
public:
    struct ReceivedEvent
    {
        ScriptEventKind kind;
        void* node;
        int action; // NODE events
        int handlerId; // SCHEDULE events
        float elapsed; // SCHEDULE events
    };

    // The flag behind destroyed must outlive the engine, because the destructor writes to it.
    explicit ScriptEngineDouble(ScriptType type = ScriptType::LUA, bool* destroyed = nullptr)
        : scriptType(type)
        , destroyedFlag(destroyed)
    {
    }
    ~ScriptEngineDouble() override
    {
        if (destroyedFlag != nullptr)
        {
            *destroyedFlag = true;
        }
    }

    // Installs a fresh double as the current engine and returns it (owned by the holder).
    static ScriptEngineDouble* install(ScriptType type = ScriptType::LUA)
    {
        auto* engine = new ScriptEngineDouble(type);
        ScriptEngineManager::getInstance()->setScriptEngine(engine);
        return engine;
    }

    ScriptType getScriptType() const override { return scriptType; }
    // Ref's destructor can be the caller, so the stored pointers are for comparison and must not
    // be dereferenced later.
    void removeScriptObjectByObject(Ref* object) override { removedObjects.push_back(object); }
    void removeScriptHandler(int handlerId) override { removedHandlers.push_back(handlerId); }
    int sendEvent(ScriptEngineEvent* event) override
    {
        // Fields that don't apply to the event's kind keep these defaults; a kind handled by
        // neither branch records the kind alone.
        ReceivedEvent received{event->kind, nullptr, -1, 0, 0.0f};
        if (event->kind == ScriptEventKind::NODE)
        {
            auto* data = static_cast<NodeEventData*>(event->data);
            received.node = data->node;
            received.action = *data->action;
        }
        else if (event->kind == ScriptEventKind::SCHEDULE)
        {
            auto* data = static_cast<ScheduleEventData*>(event->data);
            received.handlerId = data->handlerId;
            received.elapsed = data->elapsed;
            received.node = data->node;
        }
        // Recorded before the callback, which can therefore find the event in the list. The
        // callback gets the local copy, so a nested sendEvent that reallocates the vector does not
        // disturb it.
        events.push_back(received);
        if (onEvent)
        {
            onEvent(received);
        }
        // Read after the callback, so onEvent can still choose the result of this very call.
        return sendEventResult;
    }
    void setCalledFromScript(bool called) override { calledFromScript = called; }
    bool isCalledFromScript() const override { return calledFromScript; }

    ScriptType scriptType;
    bool* destroyedFlag;
    bool calledFromScript = false;
    int sendEventResult = 1;
    std::function<void(const ReceivedEvent&)> onEvent;
    std::vector<Ref*> removedObjects;
    std::vector<int> removedHandlers;
    std::vector<ReceivedEvent> events;
};

// A plain engine object for tests; reports its destruction through an optional callback.
class Probe : public Ref
{
public:
    // The pool owns the only reference: the pointer is good until the pool is cleared, unless the
    // caller retains it.
    static Probe* create(std::function<void()> onDestroy = nullptr)
    {
        auto* probe = new Probe(std::move(onDestroy));
        probe->autorelease();
        return probe;
    }
    // Made this way, the probe belongs to the caller, who must release it or hand it to a pool.
    explicit Probe(std::function<void()> onDestroy = nullptr)
        : _onDestroy(std::move(onDestroy))
    {
    }
    ~Probe() override
    {
        if (_onDestroy)
        {
            // Runs before the Ref part is torn down.
            _onDestroy();
        }
    }

private:
    std::function<void()> _onDestroy;
};

} // namespace kite::testing
