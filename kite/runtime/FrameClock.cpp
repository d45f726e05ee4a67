#include "kite/runtime/FrameClock.h"

#include <chrono>

namespace kite {

namespace {
bool s_manual = false;
double s_manualNow = 0.0;
} // namespace

double FrameClock::now()
{
    if (s_manual)
        return s_manualNow;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FrameClock::setManual(bool manual)
{
    if (manual && !s_manual)
        s_manualNow = 0.0;
    s_manual = manual;
}

void FrameClock::advance(double seconds)
{
    s_manualNow += seconds;
}

} // namespace kite
