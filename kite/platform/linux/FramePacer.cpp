/*
 * Paces frames by sleeping until the current frame's start plus the interval, then making that
 * deadline the next start.
 */
#include "kite/platform/linux/FramePacer.h"

#include "kite/runtime/SteadySeconds.h"

#include <chrono>
#include <thread>
#include <utility>

namespace kite {

FramePacer::Clock FramePacer::steadyClock()
{
    return Clock{&steadySeconds, [](double seconds) {
                     std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                 }};
}

FramePacer::FramePacer(Clock clock)
    : _clock(std::move(clock))
{
    restart();
}

void FramePacer::restart()
{
    _frameStart = _clock.now();
}

double FramePacer::waitForNextFrame(double interval, void (*idleWork)())
{
    const double deadline = _frameStart + interval;
    double now = _clock.now();
    if (now < deadline && idleWork)
    {
        idleWork();
        now = _clock.now();
    }
    if (now >= deadline)
    {
        _frameStart = now;
        return 0.0;
    }
    _clock.sleepFor(deadline - now);
    // The deadline is kept rather than the time of waking, so a sleep that runs 1 ms over shortens
    // the next wait instead of shifting later frames.
    _frameStart = deadline;
    return deadline - now;
}

} // namespace kite
