/*
 * Calls a member function of the target with the elapsed time, and cancels through the same
 * selector and target.
 */
#include "kite/events/TimerTargetSelector.h"

#include "kite/events/Scheduler.h"

namespace kite {

void TimerTargetSelector::initWithSelector(Scheduler* scheduler, SchedulerSelector selector,
                                           Ref* target, float seconds, uint32_t repeat, float delay)
{
    _scheduler = scheduler;
    _target = target;
    _selector = selector;
    setupTimerWithInterval(seconds, repeat, delay);
}

void TimerTargetSelector::trigger()
{
    // With either one null the call is skipped, yet Timer still counts the firing.
    if (_target != nullptr && _selector != nullptr)
    {
        (_target->*_selector)(_elapsed);
    }
}

void TimerTargetSelector::cancel()
{
    _scheduler->unschedule(_selector, _target);
}

} // namespace kite
