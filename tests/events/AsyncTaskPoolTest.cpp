#include "kite/events/AsyncTaskPool.h"

#include "kite/events/Scheduler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProcessWatch.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kite {
namespace {

using namespace std::chrono_literals;

// What ran where and in which order, written from workers and the main thread alike.
class Journal
{
public:
    void add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _entries.push_back(entry);
        _threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _entries;
    }
    std::vector<std::thread::id> threads() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _threads;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _entries;
    std::vector<std::thread::id> _threads;
};

// A callback parameter: the journal and the name it writes.
struct Report
{
    Journal* journal;
    std::string name;
};

void reportCallback(void* parameter)
{
    auto* report = static_cast<Report*>(parameter);
    report->journal->add("callback " + report->name);
}

// The shared pool, handing its callbacks to a scheduler of the test's own, with no frame loop.
class AsyncTaskPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { AsyncTaskPool::installScheduler(scheduler); }

    void TearDown() override
    {
        AsyncTaskPool::destoryInstance();
        AsyncTaskPool::installScheduler(nullptr);
        scheduler->release();
    }

    void enqueue(int type, Report& report, std::function<void()> body = {})
    {
        pool()->enqueue(type, &reportCallback, &report, [&report, body] {
            if (body)
                body();
            report.journal->add("task " + report.name);
        });
    }

    // Ticks the scheduler until `done` holds: the callbacks come once the workers are done.
    bool tickUntil(const std::function<bool()>& done)
    {
        return test::waitUntil(done, [this] { scheduler->update(1.0f / 60); });
    }

    size_t count(const std::string& prefix) const
    {
        size_t found = 0;
        for (const std::string& entry : journal.entries())
            found += entry.rfind(prefix, 0) == 0;
        return found;
    }

    AsyncTaskPool* pool() { return AsyncTaskPool::getInstance(); }

    Scheduler* scheduler = new Scheduler();
    Journal journal;
    Report a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
};

TEST_F(AsyncTaskPoolTest, TasksOfOneTypeRunInOrderOnOneWorkerAndCallBackOnTheMainThread)
{
    ASSERT_NE(pool(), nullptr);
    EXPECT_EQ(pool(), AsyncTaskPool::getInstance());
    for (Report* report : {&a, &b, &c})
        enqueue(0, *report);
    ASSERT_TRUE(tickUntil([&] { return count("callback") == 3; }));

    const std::vector<std::string> entries = journal.entries();
    const std::vector<std::thread::id> threads = journal.threads();
    // Each callback comes after its own task, in queue order.
    std::vector<std::string> tasks, callbacks;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const bool isTask = entries[i].rfind("task", 0) == 0;
        (isTask ? tasks : callbacks).push_back(entries[i]);
        EXPECT_EQ(threads[i] == std::this_thread::get_id(), !isTask) << entries[i];
        if (!isTask)
        {
            const std::string task = "task " + entries[i].substr(9);
            EXPECT_NE(std::find(entries.begin(), entries.begin() + long(i), task),
                      entries.begin() + long(i));
        }
    }
    EXPECT_EQ(tasks, (std::vector<std::string>{"task a", "task b", "task c"}));
    EXPECT_EQ(callbacks, (std::vector<std::string>{"callback a", "callback b", "callback c"}));
    EXPECT_EQ(threads[0], threads[entries[1] == "task b" ? 1 : 2]);
}

TEST_F(AsyncTaskPoolTest, ABlockedTypeDoesNotHoldBackAnother)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    enqueue(1, b, [released] { released.wait(); });
    enqueue(0, a);
    EXPECT_TRUE(tickUntil([&] { return count("callback a") == 1; }));
    EXPECT_EQ(count("task b"), 0u);
    release.set_value();
    EXPECT_TRUE(tickUntil([&] { return count("callback b") == 1; }));
}

TEST_F(AsyncTaskPoolTest, StoppingATypeDropsQueuedTasksButDeliversTheRunningOne)
{
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    enqueue(0, a, [&started, released] {
        started.set_value();
        released.wait();
    });
    enqueue(0, b);
    enqueue(0, c);
    started.get_future().wait();
    pool()->stopTasks(0);
    // Other types and unknown ones are left alone.
    pool()->stopTasks(7);
    release.set_value();
    EXPECT_TRUE(tickUntil([&] { return count("callback a") == 1; }));
    // The worker keeps serving its queue.
    Report d{&journal, "d"};
    enqueue(0, d);
    EXPECT_TRUE(tickUntil([&] { return count("callback d") == 1; }));
    EXPECT_EQ(count("task b") + count("task c") + count("callback b") + count("callback c"), 0u);
}

TEST_F(AsyncTaskPoolTest, AnUnknownTypeIsRefusedAndNeverCallsBack)
{
    test::LogCapture log;
    for (int type : {-1, 3})
        enqueue(type, a);
    EXPECT_TRUE(log.contains("task type 3 is not 0, 1 or 2"));
    enqueue(2, b);
    ASSERT_TRUE(tickUntil([&] { return count("callback b") == 1; }));
    EXPECT_EQ(count("task a") + count("callback a"), 0u);
}

TEST_F(AsyncTaskPoolTest, DestroyingJoinsTheWorkersAndANewPoolServesAgain)
{
    for (int type = 0; type < AsyncTaskPool::TASK_TYPE_COUNT; ++type)
        enqueue(type, a);
    ASSERT_TRUE(tickUntil([&] { return count("callback a") == 3; }));
    // All three workers sleep now.
    AsyncTaskPool::destoryInstance();
    EXPECT_EQ(AsyncTaskPool::peekInstance(), nullptr);
    AsyncTaskPool::destoryInstance();

    for (int type = 0; type < AsyncTaskPool::TASK_TYPE_COUNT; ++type)
        enqueue(type, b);
    EXPECT_TRUE(tickUntil([&] { return count("callback b") == 3; }));
}

TEST_F(AsyncTaskPoolTest, ATaskQueuedWhileItsWorkerStopsNeverRuns)
{
    // The running task queues another once destruction has begun; the destructor waits for it.
    AsyncTaskPool* current = pool();
    const std::string mainThread = test::callingThreadId();
    std::promise<void> started;
    std::promise<void> destroying;
    enqueue(0, a, [&] {
        started.set_value();
        destroying.get_future().wait();
        // On its way through the destructor the main thread blocks only to join the workers, once
        // every queue has stopped taking tasks.
        EXPECT_TRUE(test::waitUntil([&] { return test::threadState(mainThread) == 'S'; }));
        current->enqueue(0, &reportCallback, &b, [&] { journal.add("task b"); });
    });
    started.get_future().wait();
    destroying.set_value();
    AsyncTaskPool::destoryInstance();
    EXPECT_EQ(count("task a"), 1u);
    // The finished task's callback still arrives; the late one neither ran nor calls back.
    EXPECT_TRUE(tickUntil([&] { return count("callback a") == 1; }));
    scheduler->update(1.0f / 60);
    EXPECT_EQ(count("task b") + count("callback b"), 0u);
}

} // namespace
} // namespace kite
