/*
 * Runs tasks on threads that each own one slot, with the same index in _taskSlots, _busy and
 * _workers. addTask fills a free slot and wakes the threads; work takes the task out and runs it
 * unlocked. _queueMutex guards the vectors, which may reallocate as the pool grows.
 */
#include "kite/audio/linux/AudioWorkerPool.h"

namespace kite {
namespace experimental {

namespace {

constexpr size_t kInitialThreads = 6;

} // namespace

AudioWorkerPool::AudioWorkerPool()
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    _taskSlots.resize(kInitialThreads);
    _busy.resize(kInitialThreads, false);
    for (size_t i = 0; i < kInitialThreads; ++i)
        _workers.emplace_back(&AudioWorkerPool::work, this, i);
}

AudioWorkerPool::~AudioWorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _running = false;
    }
    _taskCondition.notify_all();
    // No lock: nothing adds threads once the owner destroys the pool.
    for (std::thread& worker : _workers)
        worker.join();
}

int AudioWorkerPool::threadCount()
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    return static_cast<int>(_workers.size());
}

void AudioWorkerPool::addTask(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        size_t slot = 0;
        // A slot is free only when it is empty and its thread idle. With slots 0 to 5 taken, slot
        // ends at 6 and a seventh thread starts with its task already in place.
        while (slot < _taskSlots.size() && (_taskSlots[slot] || _busy[slot]))
            ++slot;
        if (slot < _taskSlots.size())
            _taskSlots[slot] = std::move(task);
        else
        {
            _taskSlots.push_back(std::move(task));
            _busy.push_back(false);
            _workers.emplace_back(&AudioWorkerPool::work, this, slot);
        }
    }
    // Every thread waits on this one condition for its own slot, so notify_one could wake the
    // wrong one.
    _taskCondition.notify_all();
}

void AudioWorkerPool::work(size_t slot)
{
    std::unique_lock<std::mutex> lock(_queueMutex);
    while (true)
    {
        _taskCondition.wait(lock, [this, slot] { return !_running || _taskSlots[slot]; });
        if (!_running)
        {
            _taskSlots[slot] = nullptr;
            return;
        }
        std::function<void()> task = std::move(_taskSlots[slot]);
        _taskSlots[slot] = nullptr;
        _busy[slot] = true;
        lock.unlock();
        task();
        // Destroys the task's captures while unlocked: a destructor that called addTask under the
        // lock would deadlock.
        task = nullptr;
        lock.lock();
        _busy[slot] = false;
    }
}

} // namespace experimental
} // namespace kite
