#include "kite/events/AsyncTaskPool.h"

#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

namespace kite {
namespace {

AsyncTaskPool* sharedPool = nullptr;
Scheduler* schedulerForShared = nullptr;

} // namespace

AsyncTaskPool* AsyncTaskPool::getInstance()
{
    if (sharedPool)
        return sharedPool;
    // Workers hand their callbacks to the frame loop's scheduler; asking for a frame loop from a
    // worker instead could make one, with its GL-bound services, on the wrong thread.
    if (!schedulerForShared)
    {
        log("AsyncTaskPool: no frame loop runs, so no callback could reach the main thread");
        return nullptr;
    }
    sharedPool = new AsyncTaskPool(schedulerForShared);
    return sharedPool;
}

void AsyncTaskPool::installScheduler(Scheduler* scheduler)
{
    schedulerForShared = scheduler;
}

void AsyncTaskPool::destoryInstance()
{
    delete sharedPool;
    sharedPool = nullptr;
}

AsyncTaskPool* AsyncTaskPool::peekInstance()
{
    return sharedPool;
}

AsyncTaskPool::AsyncTaskPool(Scheduler* scheduler)
    : _scheduler(scheduler)
{
    // Kept alive until every worker has been joined, whatever the frame loop does meanwhile.
    _scheduler->retain();
    for (auto& threads : _threads)
        threads = std::make_unique<ThreadTasks>(_scheduler);
}

AsyncTaskPool::~AsyncTaskPool()
{
    // The queues stay in place while their workers stop: a task still running may queue more.
    // Every queue refuses new tasks before any worker is joined, so a task queued on one queue
    // while another's worker is being joined is dropped too.
    for (auto& threads : _threads)
        threads->stop();
    for (int type = TASK_TYPE_COUNT - 1; type >= 0; --type)
        _threads[type]->stopAndJoin();
    _scheduler->release();
}

void AsyncTaskPool::enqueue(int type, Callback callback, void* parameter,
                            std::function<void()> task, Callback dropped)
{
    if (type < 0 || type >= TASK_TYPE_COUNT)
    {
        log("AsyncTaskPool: task type %d is not 0, 1 or 2; the task is dropped", type);
        return;
    }
    _threads[type]->enqueue(std::move(task), callback, parameter, dropped);
}

void AsyncTaskPool::stopTasks(int type)
{
    if (type >= 0 && type < TASK_TYPE_COUNT)
        _threads[type]->clear();
}

AsyncTaskPool::ThreadTasks::ThreadTasks(Scheduler* scheduler)
    : _scheduler(scheduler)
    , _worker([this] { run(); })
{
}

AsyncTaskPool::ThreadTasks::~ThreadTasks()
{
    stopAndJoin();
}

void AsyncTaskPool::ThreadTasks::stop()
{
    std::queue<PendingTask> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        dropped.swap(_tasks);
    }
    _condition.notify_all();
    reportDropped(dropped);
}

void AsyncTaskPool::ThreadTasks::reportDropped(std::queue<PendingTask>& dropped)
{
    for (; !dropped.empty(); dropped.pop())
    {
        const Callback report = dropped.front().dropped;
        void* parameter = dropped.front().parameter;
        if (report)
            _scheduler->performFunctionInMainThread([report, parameter] { report(parameter); });
    }
}

void AsyncTaskPool::ThreadTasks::stopAndJoin()
{
    if (!_worker.joinable())
        return;
    stop();
    _worker.join();
}

void AsyncTaskPool::ThreadTasks::enqueue(std::function<void()> task, Callback callback,
                                         void* parameter, Callback dropped)
{
    std::queue<PendingTask> refused;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stop)
            refused.push({std::move(task), callback, parameter, dropped});
        else
            _tasks.push({std::move(task), callback, parameter, dropped});
    }
    if (!refused.empty())
    {
        reportDropped(refused);
        return;
    }
    _condition.notify_one();
}

void AsyncTaskPool::ThreadTasks::clear()
{
    std::queue<PendingTask> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        dropped.swap(_tasks);
    }
    reportDropped(dropped);
}

void AsyncTaskPool::ThreadTasks::run()
{
    for (;;)
    {
        PendingTask pending;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _condition.wait(lock, [this] { return _stop || !_tasks.empty(); });
            if (_tasks.empty())
                return;
            pending = std::move(_tasks.front());
            _tasks.pop();
        }
        if (pending.task)
            pending.task();
        const Callback callback = pending.callback;
        void* parameter = pending.parameter;
        _scheduler->performFunctionInMainThread([callback, parameter] {
            if (callback)
                callback(parameter);
        });
    }
}

} // namespace kite
