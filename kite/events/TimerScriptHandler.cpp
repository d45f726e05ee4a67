/*
 * Forwards firings to the installed script engine as schedule events.
 */
#include "kite/events/TimerScriptHandler.h"

#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"

namespace kite {

void TimerScriptHandler::initWithScriptHandler(int handlerId, float seconds)
{
    _scriptHandler = handlerId;
    // Repeat 0 makes update call cancel after a firing, but the empty override lets the timer go
    // on.
    setupTimerWithInterval(seconds, 0, 0.0f);
}

void TimerScriptHandler::trigger()
{
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (_scriptHandler == 0 || engine == nullptr)
    {
        return;
    }
    // Both structs live on the stack, so their pointers are valid only during sendEvent.
    ScheduleEventData data{_scriptHandler, _elapsed, nullptr};
    ScriptEngineEvent event{ScriptEventKind::SCHEDULE, &data};
    engine->sendEvent(&event);
}

} // namespace kite
