/*
 * Calls a stored function with the elapsed time on each firing, and cancels by handing its key and
 * target back to the scheduler.
 */
#include "kite/events/TimerTargetCallback.h"

#include "kite/events/Scheduler.h"

namespace kite {

void TimerTargetCallback::initWithCallback(Scheduler* scheduler, const SchedulerCallback& callback,
                                           void* target, const std::string& key, float seconds,
                                           uint32_t repeat, float delay)
{
    _scheduler = scheduler;
    _target = target;
    _callback = callback;
    _key = key;
    setupTimerWithInterval(seconds, repeat, delay);
}

void TimerTargetCallback::trigger()
{
    // Calling an empty std::function would throw, so such a firing does nothing.
    if (_callback)
    {
        _callback(_elapsed);
    }
}

void TimerTargetCallback::cancel()
{
    _scheduler->unschedule(_key, _target);
}

} // namespace kite
