/*
 * Paces mixing against a clock, limiting how much is caught up after a stall.
 */
#include "kite/audio/MixPacing.h"

#include <algorithm>

namespace kite {

MixPacing::MixPacing(Clock::duration period, int bufferPeriods, Clock::time_point start)
    : _period(period)
    , _slack(period * (std::max(bufferPeriods, 1) - 1))
    , _due(start)
{
}

bool MixPacing::takeDuePeriod(Clock::time_point now)
{
    if (now < _due)
        return false;
    // With 10 ms periods, 3 buffered, due 0 and now 100, this gives 90, so three calls succeed.
    _due = std::max(_due, now - _slack) + _period;
    return true;
}

} // namespace kite
