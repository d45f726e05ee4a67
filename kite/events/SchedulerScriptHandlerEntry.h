#pragma once

#include "kite/runtime/ScriptHandlerEntry.h"

namespace kite {

class TimerScriptHandler;

// A script timer of the Scheduler: the timer that fires the script function, and its state.
class SchedulerScriptHandlerEntry : public ScriptHandlerEntry
{
public:
    // Autoreleased; takes the next entry id (the first entry gets 1).
    static SchedulerScriptHandlerEntry* create(int32_t handler, float interval, bool paused);

    ~SchedulerScriptHandlerEntry() override;

    TimerScriptHandler* getTimer() const { return _timer; }
    bool isPaused() const { return _paused; }
    bool isMarkedForDeletion() const { return _markedForDeletion; }
    void markedForDeletion() { _markedForDeletion = true; }

private:
    SchedulerScriptHandlerEntry(int32_t handler, int32_t entryId);
    void init(float interval, bool paused);

    TimerScriptHandler* _timer = nullptr;
    bool _paused = false;
    bool _markedForDeletion = false;
};

} // namespace kite
