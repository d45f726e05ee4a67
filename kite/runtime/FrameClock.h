#pragma once

namespace kite {

// The time source of the frame loop, in seconds. It reads the steady clock, unless manual
// stepping is on: then time moves only when advance() is called, so tests and headless runs
// get exactly the deltas they ask for.
class FrameClock
{
public:
    static double now();
    static void setManual(bool manual);
    static void advance(double seconds);
};

} // namespace kite
