#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kite {

class Scheduler;

// The threads the network and update work runs on, all started here so that none outlives the
// game: when it ends, every one is asked to stop (transfers abort at their next progress report,
// waits are woken) and waited for, and what they handed back to the main thread is let go.
//
// A thread hands results back only through the scheduler's main-thread queue it was started
// with; that scheduler is kept alive until the thread has ended. Started, stopped and waited for
// on the main thread.
class WorkerThreads
{
public:
    // One started thread.
    class Worker
    {
    public:
        // Waits until the thread has ended.
        void wait();

        // What the thread and the registry share.
        struct State;

    private:
        friend class WorkerThreads;
        std::shared_ptr<State> _state;
    };
    using Handle = std::shared_ptr<Worker>;

    // The stack of a network thread (a request's, a socket's worker): the deepest either goes, a
    // verified TLS handshake and a log line's buffer included, is about 20 KiB, and the system's
    // 8 MiB would make a thousand of them cost 8 GiB of address space.
    static constexpr size_t kNetworkStackBytes = 256 * 1024;

    // Runs `work` on a thread of its own that may queue functions on `queue`. `wake`, when given,
    // is called (on the main thread) to end the work's waits when the threads are asked to stop.
    // The thread's stack has `stackBytes`, or the system's size for 0. Null, with one log line
    // naming `purpose`, when no thread can be started (no thread, stack or memory left) or the
    // game is ending; the caller then lets go of what it prepared. Work that runs out of memory
    // ends with a log line rather than ending the game.
    static Handle start(const std::string& purpose, Scheduler* queue, std::function<void()> work,
                        std::function<void()> wake = {}, size_t stackBytes = 0);

    // True, on any thread, while the threads are asked to stop: long work returns early.
    static bool stopRequested();

    // Asks every thread to stop, waits for all of them, then runs what they queued for the main
    // thread, so every result reaches its owner and everything it held is let go.
    static void stopAll();
    // The same at the game's end; no thread starts afterwards.
    static void closeForExit();

    // Joins the threads that have ended and lets go of the schedulers they held, at once rather
    // than when their queues next run: a scheduler whose frame loop ends goes with it.
    static void joinEnded();

    // Called (on the main thread) each time the threads are asked to stop, before they are waited
    // for: a library whose waits no single thread owns ends them here.
    static void addStopHook(void (*hook)());

    // Where tests make every start fail, as a system out of threads would.
    static void refuseForTesting(bool refuse);
};

} // namespace kite
