#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>

namespace kite {

class Scheduler;

// Runs blocking work off the main thread and brings each completion callback back to the main
// thread. Three independent queues, each served by a worker of its own, are chosen by the task
// type 0, 1 or 2: tasks of one type run one after another, tasks of different types in parallel.
// getInstance, destoryInstance, enqueue and stopTasks are main-thread calls.
class AsyncTaskPool
{
public:
    enum class TaskType
    {
        TASK_IO = 0,
        TASK_NETWORK = 1,
        TASK_OTHER = 2,
    };
    static constexpr int TASK_TYPE_COUNT = 3;

    using Callback = void (*)(void* parameter);

    // The pool, made with three workers on first use. Callbacks go to the scheduler of the frame
    // loop running at that moment, so a pool needs one: without it this logs and returns null.
    static AsyncTaskPool* getInstance();
    // The scheduler the shared pool, when it is made, hands its callbacks to: the frame layer
    // installs its own when it starts (and null when it goes).
    static void installScheduler(Scheduler* scheduler);
    // Stops and joins the workers (a running task finishes, and its callback is still delivered;
    // queued tasks are dropped) and forgets the pool. Nothing happens when there is none.
    static void destoryInstance();
    // The pool if it exists, without making one.
    static AsyncTaskPool* peekInstance();

    // Queues `task` on the worker of `type`; once it has run, `callback(parameter)` runs on the main
    // thread during a scheduler tick. A type outside 0-2 is refused with a log line and neither runs
    // nor calls back; so is a task queued while its worker stops. A caller that must hear of a task
    // the pool refuses or drops (a stopped queue, stopTasks, destoryInstance) gives `dropped`:
    // `dropped(parameter)` then runs instead of the callback, on the main thread during a scheduler
    // tick.
    void enqueue(int type, Callback callback, void* parameter, std::function<void()> task,
                 Callback dropped = nullptr);
    void enqueue(TaskType type, Callback callback, void* parameter, std::function<void()> task,
                 Callback dropped = nullptr)
    {
        enqueue(int(type), callback, parameter, std::move(task), dropped);
    }
    // Drops the tasks queued on `type` and their callbacks; a running task finishes and calls back.
    // Other types are ignored.
    void stopTasks(int type);
    void stopTasks(TaskType type) { stopTasks(int(type)); }

    AsyncTaskPool(const AsyncTaskPool&) = delete;
    AsyncTaskPool& operator=(const AsyncTaskPool&) = delete;

private:
    explicit AsyncTaskPool(Scheduler* scheduler);
    ~AsyncTaskPool();

    // One queue and its worker.
    class ThreadTasks
    {
    public:
        explicit ThreadTasks(Scheduler* scheduler);
        ~ThreadTasks();
        void enqueue(std::function<void()> task, Callback callback, void* parameter,
                     Callback dropped);
        void clear();
        // Drops the queued tasks; a task queued from then on is dropped too.
        void stop();
        // Stops, lets a running task finish and joins the worker.
        void stopAndJoin();

    private:
        struct PendingTask
        {
            std::function<void()> task;
            Callback callback = nullptr;
            void* parameter = nullptr;
            Callback dropped = nullptr;
        };
        void run();
        // Hands each dropped task that asked for it back to its caller through the main thread.
        void reportDropped(std::queue<PendingTask>& dropped);

        Scheduler* _scheduler;
        std::queue<PendingTask> _tasks;
        std::mutex _mutex;
        std::condition_variable _condition;
        bool _stop = false;
        std::thread _worker;
    };

    Scheduler* _scheduler;
    std::unique_ptr<ThreadTasks> _threads[TASK_TYPE_COUNT];
};

} // namespace kite
