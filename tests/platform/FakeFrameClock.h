#pragma once

#include "kite/platform/linux/FramePacer.h"

#include <vector>

namespace kite::test {

// One millisecond, in the clock's seconds.
constexpr double kMs = 0.001;

// Time that moves only when a frame works or the pacer sleeps; every sleep is recorded.
struct FakeClock
{
    double time = 100.0;
    std::vector<double> sleeps;

    FramePacer::Clock clock()
    {
        return {[this] { return time; },
                [this](double seconds) {
                    sleeps.push_back(seconds);
                    time += seconds;
                }};
    }
};

} // namespace kite::test
