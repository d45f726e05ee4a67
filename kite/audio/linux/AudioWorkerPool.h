#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kite {
namespace experimental {

// The id-based engine's decoding threads: six at start, one more whenever a task finds every
// thread busy, so a burst of new files never waits behind a long decode. It never shrinks.
class AudioWorkerPool
{
public:
    AudioWorkerPool();
    // Finishes the running tasks, drops the ones not started and joins every thread.
    ~AudioWorkerPool();
    AudioWorkerPool(const AudioWorkerPool&) = delete;
    AudioWorkerPool& operator=(const AudioWorkerPool&) = delete;

    void addTask(std::function<void()> task);
    // How many threads the pool has: six, and one more for each task that found them all busy.
    int threadCount();

private:
    void work(size_t slot);

    bool _running = true;
    std::vector<std::thread> _workers;
    std::vector<std::function<void()>> _taskSlots;
    // Whether each slot's thread is running its task (the slot is then busy although emptied).
    std::vector<bool> _busy;
    std::mutex _queueMutex;
    std::condition_variable _taskCondition;
};

} // namespace experimental
} // namespace kite
