#pragma once

#include <functional>

namespace kite {

// Keeps real-time frames on a fixed grid of deadlines: after a frame's work it sleeps only what is
// left of the frame's interval, so the work and the wait together take one interval. A frame that
// overruns its deadline starts the grid again from now instead of firing a burst of late frames.
class FramePacer
{
public:
    // Where time comes from: seconds on a steady clock, and a sleep of the given seconds.
    struct Clock
    {
        std::function<double()> now;
        std::function<void(double seconds)> sleepFor;
    };

    // The steady clock of the machine.
    static Clock steadyClock();

    explicit FramePacer(Clock clock = steadyClock());

    // The frame starting now is the first of the grid.
    void restart();
    // Sleeps until `interval` seconds after the current frame's start, which becomes the next
    // frame's start; returns the seconds slept (0 when the frame overran). When there is time
    // left, `idleWork` (if any) runs first, in that time.
    double waitForNextFrame(double interval, void (*idleWork)() = nullptr);

private:
    Clock _clock;
    double _frameStart = 0.0;
};

} // namespace kite
