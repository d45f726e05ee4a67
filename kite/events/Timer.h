#pragma once

#include <cstdint>

#include "kite/runtime/Ref.h"

namespace kite {

class Scheduler;

// A repeat count meaning "repeat without end".
constexpr uint32_t REPEAT_FOREVER = 0xFFFFFFFEu;

// Counts time fed to it through `update` and fires `trigger` when an interval (or the initial delay)
// has passed. It reads no clock: the Scheduler hands it each frame's delta.
class Timer : public Ref
{
public:
    // Restarts the clock: the next update only starts counting.
    void setupTimerWithInterval(float seconds, uint32_t repeat, float delay);

    float getInterval() const { return _interval; }
    void setInterval(float interval) { _interval = interval; }

    // The first update after setup starts the clock without counting its delta. After that, a
    // firing passes the accumulated elapsed time; overshoot past an interval is dropped, overshoot
    // past the delay is carried into the first interval. A timer with repeat n fires n + 1 times
    // and then cancels itself.
    void update(float dt);

    virtual void trigger() = 0;
    virtual void cancel() = 0;

protected:
    Timer() = default;

    Scheduler* _scheduler = nullptr;
    float _elapsed = -1.0f;
    bool _runForever = false;
    bool _useDelay = false;
    uint32_t _timesExecuted = 0;
    uint32_t _repeat = 0;
    float _delay = 0.0f;
    float _interval = 0.0f;
};

} // namespace kite
