#include "kite/events/Scheduler.h"
#include "kite/frame/Director.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "tests/platform/FakeFrameClock.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

namespace kite::test {
namespace {

class FrameDriverPacingTest : public DirectorFixture
{};

// The real-time loop itself: each frame's 3 ms of work plus its wait make one 60 Hz interval.
TEST_F(FrameDriverPacingTest, RealTimeLoopWaitsOnlyWhatIsLeftOfEachFrame)
{
    FakeClock fake;
    KTDirectorCaller* caller = KTDirectorCaller::sharedDirectorCaller();
    director->setAnimationInterval(1.0 / 60);
    caller->setClock(fake.clock());
    int frames = 0;
    director->getScheduler()->schedule(
        [&](float) {
            fake.time += 3 * kMs;
            if (++frames == 4)
                caller->stopMainLoop();
        },
        this, 0, false, "work");
    caller->runUntilStopped();

    // A new timer first fires on the frame after it is scheduled: that first frame did no work.
    ASSERT_EQ(fake.sleeps.size(), 4u);
    EXPECT_NEAR(fake.sleeps[0] / kMs, 1000.0 / 60, 0.001);
    for (std::size_t i = 1; i < fake.sleeps.size(); ++i)
        EXPECT_NEAR(fake.sleeps[i] / kMs, 13.6667, 0.001) << "frame " << i;
    director->getScheduler()->unschedule("work", this);
}

} // namespace
} // namespace kite::test
