#pragma once

#include <chrono>

namespace kite {

// When a sound card asks for its next period of mix, and how much of a late mixer it makes up. A
// card plays on from its buffer while the mixer is late, and asks for every period it has room
// for once the mixer is back; a mixer later than the buffer lasts leaves the card to play
// silence, and what it missed meanwhile is dropped, never mixed. The silent output keeps the same
// pace, so that a stall (a debugger, a suspended laptop, a loaded machine) hands the mixer at most
// a buffer's worth of periods at once, rather than every period it missed and every finish
// callback they hold.
class MixPacing
{
public:
    using Clock = std::chrono::steady_clock;

    // The first period is due at `start`.
    MixPacing(Clock::duration period, int bufferPeriods, Clock::time_point start);

    // Whether a period is due at `now`; if so it counts as mixed, and the next one is due a period
    // later. Periods older than the buffer holds are dropped first.
    bool takeDuePeriod(Clock::time_point now);
    Clock::time_point nextDue() const { return _due; }
    // From `now` on, as after a pause: what was not asked for meanwhile is not made up.
    void restart(Clock::time_point now) { _due = now; }

private:
    const Clock::duration _period;
    // How far the next period may fall behind before older ones are dropped: the buffer's length
    // less the one period being asked for.
    const Clock::duration _slack;
    Clock::time_point _due;
};

} // namespace kite
