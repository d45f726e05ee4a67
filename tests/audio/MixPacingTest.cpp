#include "kite/audio/MixPacing.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kite {
namespace {

using std::chrono::milliseconds;
using Clock = MixPacing::Clock;

// The periods a mixer is handed at once at `now`, before it would wait for the next.
int periodsTakenAt(MixPacing& pacing, Clock::time_point now)
{
    int taken = 0;
    while (pacing.takeDuePeriod(now))
        ++taken;
    return taken;
}

// The clock is the test's: a stall is a jump in time, not a wait.
TEST(MixPacingTest, ALateMixerMakesUpWhatTheBufferHoldsAndDropsTheRest)
{
    const milliseconds period(10);
    const int bufferPeriods = 3;
    const struct
    {
        milliseconds late;
        int taken;
    } stalls[] = {
        // On time: the one period due.
        {milliseconds(0), 1},
        // Within the buffer: every period missed is made up.
        {milliseconds(15), 2},
        {milliseconds(20), 3},
        // Past it, the card has played silence: a buffer's worth, however long the stall.
        {milliseconds(21), 3},
        {milliseconds(500), 3},
        {std::chrono::minutes(1), 3},
    };
    for (const auto& [late, taken] : stalls)
    {
        const Clock::time_point start{};
        MixPacing pacing(period, bufferPeriods, start);
        EXPECT_EQ(periodsTakenAt(pacing, start + late), taken) << late.count() << " ms late";
        // And then the card's own pace again, a period at a time.
        EXPECT_EQ(periodsTakenAt(pacing, pacing.nextDue()), 1) << late.count() << " ms late";
        EXPECT_GT(pacing.nextDue(), start + late) << late.count() << " ms late";
    }
}

} // namespace
} // namespace kite
