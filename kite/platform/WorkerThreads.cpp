#include "kite/platform/WorkerThreads.h"

#include "kite/events/Scheduler.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kite {

struct WorkerThreads::Worker::State
{
    std::thread thread;
    std::function<void()> wake;
    Scheduler* queue = nullptr;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

namespace {

using State = WorkerThreads::Worker::State;

// Rounds of queued functions run after the threads stopped: a result's owner may queue one more
// step, never an endless chain.
constexpr int kDrainRounds = 8;

std::atomic<bool> stopping{false};
std::atomic<bool> closed{false};
std::atomic<bool> refusedForTesting{false};

std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<void (*)()>& stopHooks()
{
    static std::vector<void (*)()> hooks;
    return hooks;
}

// At exit, in a program that never stopped its threads (a test, a benchmark): those that ended are
// joined; one still running is let go, as nothing is left to wake it.
class ExitJoiner
{
public:
    explicit ExitJoiner(std::vector<std::shared_ptr<State>>& running)
        : _running(running)
    {
    }
    ~ExitJoiner();

private:
    std::vector<std::shared_ptr<State>>& _running;
};

// Every thread started and not yet joined.
std::vector<std::shared_ptr<State>>& registry()
{
    static std::vector<std::shared_ptr<State>> running;
    // Made after the list, so it goes before it.
    static ExitJoiner joiner(running);
    return running;
}

bool isDone(State& state)
{
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.done;
}

ExitJoiner::~ExitJoiner()
{
    for (const std::shared_ptr<State>& state : _running)
    {
        if (!state->thread.joinable())
            continue;
        if (isDone(*state))
            state->thread.join();
        else
            state->thread.detach();
    }
}

// Joins the threads in `states` and lets go of their queues; main thread.
void joinAndRelease(const std::vector<std::shared_ptr<State>>& states)
{
    for (const std::shared_ptr<State>& state : states)
    {
        if (state->thread.joinable())
            state->thread.join();
        state->queue->release();
    }
}

} // namespace

void WorkerThreads::Worker::wait()
{
    if (_state->thread.get_id() == std::this_thread::get_id())
        return;
    std::unique_lock<std::mutex> lock(_state->mutex);
    _state->ended.wait(lock, [this] { return _state->done; });
}

WorkerThreads::Handle WorkerThreads::start(const std::string& purpose, Scheduler* queue,
                                           std::function<void()> work, std::function<void()> wake)
{
    if (closed)
    {
        log("WorkerThreads: the game is ending; %s is not started", purpose.c_str());
        return nullptr;
    }
    joinEnded();
    auto state = std::make_shared<State>();
    state->wake = std::move(wake);
    state->queue = queue;
    queue->retain();
    try
    {
        if (refusedForTesting)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "refused for a test");
        state->thread = std::thread([state, work = std::move(work)]() mutable {
            work();
            // What the work captured goes on this thread, before anyone may think it ended.
            work = nullptr;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->done = true;
            }
            state->ended.notify_all();
            // Its queue is held until the main thread has joined this thread.
            state->queue->performFunctionInMainThread(joinEnded);
        });
    }
    catch (const std::system_error& error)
    {
        log("WorkerThreads: no thread could be started for %s: %s", purpose.c_str(), error.what());
        queue->release();
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        registry().push_back(state);
    }
    auto handle = std::make_shared<Worker>();
    handle->_state = std::move(state);
    return handle;
}

void WorkerThreads::joinEnded()
{
    std::vector<std::shared_ptr<State>> ended;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        auto& running = registry();
        const auto firstEnded = std::stable_partition(
            running.begin(), running.end(), [](const auto& state) { return !isDone(*state); });
        ended.assign(firstEnded, running.end());
        running.erase(firstEnded, running.end());
    }
    joinAndRelease(ended);
}

bool WorkerThreads::stopRequested()
{
    return stopping;
}

void WorkerThreads::stopAll()
{
    stopping = true;
    std::vector<std::shared_ptr<State>> states;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        states.swap(registry());
    }
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        for (void (*hook)() : stopHooks())
            hook();
    }
    // A thread that has ended may have an owner that is gone too: only running work is woken.
    for (const std::shared_ptr<State>& state : states)
    {
        if (state->wake && !isDone(*state))
            state->wake();
    }
    for (const std::shared_ptr<State>& state : states)
    {
        if (state->thread.joinable())
            state->thread.join();
    }
    // Nothing queues any more: what was queued runs now, while its queues are still held.
    stopping = closed.load();
    std::vector<Scheduler*> queues;
    for (const std::shared_ptr<State>& state : states)
    {
        if (std::find(queues.begin(), queues.end(), state->queue) == queues.end())
            queues.push_back(state->queue);
    }
    for (int round = 0; round < kDrainRounds; ++round)
    {
        for (Scheduler* queue : queues)
            queue->runQueuedFunctions();
    }
    joinAndRelease(states);
}

void WorkerThreads::addStopHook(void (*hook)())
{
    std::lock_guard<std::mutex> lock(registryMutex());
    stopHooks().push_back(hook);
}

void WorkerThreads::refuseForTesting(bool refuse)
{
    refusedForTesting = refuse;
}

void WorkerThreads::closeForExit()
{
    closed = true;
    stopAll();
}

} // namespace kite
