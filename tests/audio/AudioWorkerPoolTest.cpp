/*
 * Blocks seven tasks at once to show that a pool of six threads grows by one when no thread is
 * free, then lets them go and waits for the seven to finish.
 */
#include "kite/audio/linux/AudioWorkerPool.h"

#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace kite::test {
namespace {

using experimental::AudioWorkerPool;

TEST(AudioWorkerPool, ATaskThatFindsEveryThreadBusyAddsOne)
{
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    int finished = 0;
    const auto blocked = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        released.wait(lock, [&] { return open; });
        ++finished;
    };
    // Declared after the mutex, condition and counters, so it is destroyed before the state its
    // tasks use.
    AudioWorkerPool pool;
    EXPECT_EQ(pool.threadCount(), 6);
    for (int i = 0; i < 7; ++i)
        pool.addTask(blocked);
    EXPECT_EQ(pool.threadCount(), 7);
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
    }
    released.notify_all();
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return finished == 7;
    }));
}

} // namespace
} // namespace kite::test
