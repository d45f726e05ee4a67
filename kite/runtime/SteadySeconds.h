#pragma once

#include <chrono>

namespace kite {

// Seconds on the machine's steady clock, for pacing and timing real work. The frame loop's own
// time is FrameClock, which tests and headless runs step by hand.
inline double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace kite
