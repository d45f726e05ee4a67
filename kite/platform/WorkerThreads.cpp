#include "kite/platform/WorkerThreads.h"

#include "kite/events/Scheduler.h"
#include "kite/runtime/Log.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace kite {

struct WorkerThreads::Worker::State
{
    pthread_t thread{};
    // Started, and neither joined nor let go.
    bool joinable = false;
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

void join(State& state)
{
    if (state.joinable)
        pthread_join(state.thread, nullptr);
    state.joinable = false;
}

ExitJoiner::~ExitJoiner()
{
    for (const std::shared_ptr<State>& state : _running)
    {
        if (!state->joinable)
            continue;
        if (isDone(*state))
            join(*state);
        else
            pthread_detach(state->thread);
        state->joinable = false;
    }
}

// Joins the threads in `states` and lets go of their queues; main thread.
void joinAndRelease(const std::vector<std::shared_ptr<State>>& states)
{
    for (const std::shared_ptr<State>& state : states)
    {
        join(*state);
        state->queue->release();
    }
}

// What a new thread is handed, and owns from its first line.
struct Launch
{
    std::shared_ptr<State> state;
    std::function<void()> work;
    std::string purpose;
};

void* runWorker(void* handed)
{
    std::unique_ptr<Launch> launch(static_cast<Launch*>(handed));
    const std::shared_ptr<State> state = launch->state;
    try
    {
        launch->work();
    }
    catch (const std::bad_alloc&)
    {
        // The owner's own failure paths come first; this one only keeps the game running.
        log("WorkerThreads: %s ran out of memory", launch->purpose.c_str());
    }
    // What the work captured goes on this thread, before anyone may think it ended.
    launch.reset();
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
    }
    state->ended.notify_all();
    // Its queue is held until the main thread has joined this thread.
    try
    {
        state->queue->performFunctionInMainThread(WorkerThreads::joinEnded);
    }
    catch (const std::bad_alloc&)
    {
        // Joined at the next start or stop instead.
    }
    return nullptr;
}

// Starts `launch` on a thread with a stack of `stackBytes` (0 for the system's size); 0 or the
// error.
int createThread(pthread_t& thread, size_t stackBytes, Launch& launch)
{
    if (refusedForTesting)
        return EAGAIN;
    pthread_attr_t attributes;
    int error = pthread_attr_init(&attributes);
    if (error != 0)
        return error;
    if (stackBytes != 0)
        error = pthread_attr_setstacksize(&attributes, stackBytes);
    if (error == 0)
        error = pthread_create(&thread, &attributes, runWorker, &launch);
    pthread_attr_destroy(&attributes);
    return error;
}

} // namespace

void WorkerThreads::Worker::wait()
{
    if (pthread_equal(_state->thread, pthread_self()))
        return;
    std::unique_lock<std::mutex> lock(_state->mutex);
    _state->ended.wait(lock, [this] { return _state->done; });
}

WorkerThreads::Handle WorkerThreads::start(const std::string& purpose, Scheduler* queue,
                                           std::function<void()> work, std::function<void()> wake,
                                           size_t stackBytes)
{
    if (closed)
    {
        log("WorkerThreads: the game is ending; %s is not started", purpose.c_str());
        return nullptr;
    }
    joinEnded();
    // Everything the thread and its registration need is had first: once it runs, nothing fails.
    Handle handle;
    std::unique_ptr<Launch> launch;
    try
    {
        handle = std::make_shared<Worker>();
        handle->_state = std::make_shared<State>();
        launch.reset(new Launch{handle->_state, std::move(work), purpose});
        std::lock_guard<std::mutex> lock(registryMutex());
        registry().reserve(registry().size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        log("WorkerThreads: no thread could be started for %s: out of memory", purpose.c_str());
        return nullptr;
    }
    State& state = *handle->_state;
    state.wake = std::move(wake);
    state.queue = queue;
    queue->retain();
    const int error = createThread(state.thread, stackBytes, *launch);
    if (error != 0)
    {
        log("WorkerThreads: no thread could be started for %s: %s", purpose.c_str(),
            std::strerror(error));
        queue->release();
        return nullptr;
    }
    launch.release();
    state.joinable = true;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        registry().push_back(handle->_state);
    }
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
        join(*state);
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
