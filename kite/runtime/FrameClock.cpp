/*
 * Switches frame time between a steady clock and a counter advanced by hand.
 */
#include "kite/runtime/FrameClock.h"

#include "kite/runtime/SteadySeconds.h"

namespace kite {

namespace {
bool s_manual = false;
double s_manualNow = 0.0;
} // namespace

double FrameClock::now()
{
    return s_manual ? s_manualNow : steadySeconds();
}

void FrameClock::setManual(bool manual)
{
    // Turning it on twice keeps the time already reached.
    if (manual && !s_manual)
        s_manualNow = 0.0;
    s_manual = manual;
}

void FrameClock::advance(double seconds)
{
    s_manualNow += seconds;
}

} // namespace kite
