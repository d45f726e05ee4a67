#include "kite/platform/linux/FramePacer.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "tests/platform/FakeFrameClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite::test {
namespace {

struct PacingCase
{
    const char* name;
    int ticks;
    std::vector<double> workMs;
    std::vector<double> sleepMs;
};

// The driver's wait after each frame's work: what is left of the frame's interval, nothing after
// an overrun, and the grid restarted from the overrun rather than caught up with a burst.
TEST(FramePacerTest, SleepsUntilTheNextFramesDeadline)
{
    const PacingCase cases[] = {
        {"3 ms frame at 60 fps", 1, {3}, {13.6667}},
        {"steady grid", 1, {3, 5, 16}, {13.6667, 11.6667, 0.6667}},
        {"overrun, then back on a grid from it", 1, {25, 3, 3}, {0, 13.6667, 13.6667}},
        {"exactly on the deadline", 1, {1000.0 / 60}, {0}},
        {"two ticks a frame", 2, {3}, {30.3333}},
    };
    for (const PacingCase& pacing : cases)
    {
        SCOPED_TRACE(pacing.name);
        FakeClock fake;
        KTDirectorCaller* caller = KTDirectorCaller::sharedDirectorCaller();
        caller->setInterval(pacing.ticks);
        caller->setClock(fake.clock());
        std::vector<double> slept;
        for (double work : pacing.workMs)
        {
            fake.time += work * kMs;
            slept.push_back(caller->waitForNextFrame() / kMs);
        }
        ASSERT_EQ(slept.size(), pacing.sleepMs.size());
        for (std::size_t i = 0; i < slept.size(); ++i)
            EXPECT_NEAR(slept[i], pacing.sleepMs[i], 0.001) << "frame " << i;
        KTDirectorCaller::destroy();
    }
}

// Work left for idle time (showing a frame) runs only when the frame has time to spare, inside
// that time: it shortens the sleep rather than the next frame.
TEST(FramePacerTest, IdleWorkRunsOnlyInTimeToSpare)
{
    struct IdleCase
    {
        const char* name;
        double workMs;
        double idleMs;
        bool idleRuns;
        double sleepMs;
    };
    const IdleCase cases[] = {
        {"time to spare", 3, 5, true, 8.6667},
        {"idle work longer than the time left", 10, 9, true, 0},
        {"overrun", 20, 5, false, 0},
    };
    for (const IdleCase& idle : cases)
    {
        SCOPED_TRACE(idle.name);
        static FakeClock* fake = nullptr;
        static double idleMs = 0;
        static bool ran = false;
        FakeClock clock;
        fake = &clock;
        idleMs = idle.idleMs;
        ran = false;
        FramePacer pacer(clock.clock());
        clock.time += idle.workMs * kMs;
        const double slept = pacer.waitForNextFrame(1.0 / 60, [] {
            ran = true;
            fake->time += idleMs * kMs;
        });
        EXPECT_EQ(ran, idle.idleRuns);
        EXPECT_NEAR(slept / kMs, idle.sleepMs, 0.001);
    }
}

} // namespace
} // namespace kite::test
