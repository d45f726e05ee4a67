#pragma once

#include "kite/events/Timer.h"

namespace kite {

// Sends a schedule event for a script function each time it fires.
class TimerScriptHandler : public Timer
{
public:
    TimerScriptHandler() = default;

    void initWithScriptHandler(int handlerId, float seconds);

    int getScriptHandler() const { return _scriptHandler; }

    // Does nothing when no script engine is installed (it may already be gone at shutdown).
    void trigger() override;
    // A script timer keeps firing until its entry is unscheduled.
    void cancel() override {}

private:
    int _scriptHandler = 0;
};

} // namespace kite
