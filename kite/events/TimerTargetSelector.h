#pragma once

#include "kite/events/Timer.h"

namespace kite {

// A member function of a Ref-derived target that receives the elapsed seconds.
using SchedulerSelector = void (Ref::*)(float);

// Calls a selector on its target (not retained) each time it fires.
class TimerTargetSelector : public Timer
{
public:
    TimerTargetSelector() = default;

    void initWithSelector(Scheduler* scheduler, SchedulerSelector selector, Ref* target,
                          float seconds, uint32_t repeat, float delay);

    SchedulerSelector getSelector() const { return _selector; }

    void trigger() override;
    // Unschedules itself from its scheduler.
    void cancel() override;

private:
    Ref* _target = nullptr;
    SchedulerSelector _selector = nullptr;
};

} // namespace kite
