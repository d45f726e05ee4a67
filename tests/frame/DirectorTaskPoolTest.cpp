#include "kite/events/AsyncTaskPool.h"
#include "kite/frame/Director.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace kite {
namespace {

// The shared task pool, whose callbacks reach the main thread through the Director's scheduler.
class DirectorTaskPoolTest : public test::DirectorFixture
{
protected:
    void TearDown() override
    {
        AsyncTaskPool::destoryInstance();
        test::DirectorFixture::TearDown();
    }

    AsyncTaskPool* pool() { return AsyncTaskPool::getInstance(); }
};

TEST_F(DirectorTaskPoolTest, PurgingTheDirectorJoinsARunningTaskAndDestroysThePool)
{
    std::promise<void> started;
    std::atomic<bool> finished{false};
    pool()->enqueue(0, nullptr, nullptr, [&] {
        started.set_value();
        // Still running when the purge begins, microseconds later: a busy machine can only let a
        // purge that does not join pass unseen, never fail one that does.
        std::this_thread::sleep_for(30ms);
        finished = true;
    });
    started.get_future().wait();
    director->end();
    director->mainLoop();
    EXPECT_TRUE(finished);
    EXPECT_EQ(AsyncTaskPool::peekInstance(), nullptr);
    EXPECT_FALSE(Director::exists());
}

TEST(TaskPoolWithoutDirectorTest, GivesNoPoolAndMakesNoDirector)
{
    if (Director::exists())
        GTEST_SKIP() << "a Director outlived an earlier test";
    test::LogCapture log;
    EXPECT_EQ(AsyncTaskPool::getInstance(), nullptr);
    EXPECT_FALSE(Director::exists());
    EXPECT_TRUE(log.contains("AsyncTaskPool"));
}

} // namespace
} // namespace kite
