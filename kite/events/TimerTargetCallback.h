#pragma once

#include <functional>
#include <string>

#include "kite/events/Timer.h"

namespace kite {

// Receives the elapsed seconds of a callback timer.
using SchedulerCallback = std::function<void(float)>;

// Calls a function each time it fires; the key names it among its target's timers.
class TimerTargetCallback : public Timer
{
public:
    TimerTargetCallback() = default;

    void initWithCallback(Scheduler* scheduler, const SchedulerCallback& callback, void* target,
                          const std::string& key, float seconds, uint32_t repeat, float delay);

    const std::string& getKey() const { return _key; }

    void trigger() override;
    // Unschedules itself from its scheduler.
    void cancel() override;

private:
    void* _target = nullptr;
    SchedulerCallback _callback;
    std::string _key;
};

} // namespace kite
