/*
 * Turns frame deltas into firings: setup marks the clock as not started, the first update starts
 * it, and later ones fire at most once each.
 */
#include "kite/events/Timer.h"

namespace kite {

namespace {
constexpr float notStarted = -1.0f;
} // namespace

void Timer::setupTimerWithInterval(float seconds, uint32_t repeat, float delay)
{
    _elapsed = notStarted;
    _interval = seconds;
    _delay = delay;
    _useDelay = delay > 0.0f;
    _repeat = repeat;
    _runForever = repeat == REPEAT_FOREVER;
}

void Timer::update(float dt)
{
    if (_elapsed == notStarted)
    {
        _elapsed = 0.0f;
        _timesExecuted = 0;
        return;
    }

    _elapsed += dt;
    if (_runForever && !_useDelay)
    {
        if (_elapsed >= _interval)
        {
            // Must come before the reset, because trigger implementations pass _elapsed on.
            trigger();
            _elapsed = 0.0f;
        }
        return;
    }

    if (_useDelay)
    {
        if (_elapsed >= _delay)
        {
            trigger();
            // With a delay of 1.0 and 1.25 elapsed, 0.25 counts toward the first interval.
            _elapsed -= _delay;
            ++_timesExecuted;
            _useDelay = false;
        }
    }
    else if (_elapsed >= _interval)
    {
        trigger();
        _elapsed = 0.0f;
        ++_timesExecuted;
    }

    // With repeat 2, the third firing makes the count 3 and cancels.
    if (!_runForever && _timesExecuted > _repeat)
    {
        cancel();
    }
}

} // namespace kite
