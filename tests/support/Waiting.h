#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace kite::test {

// How tests wait. What a test waits for comes either from its own frames (actions, schedulers, a
// game's script), and then it counts frames, or from outside them: a server's reply, a worker
// thread, a child process, a socket. Those take real time, and a busy machine stretches real time
// without bound, so such a wait ends at the event itself; its time limit is only there so that an
// event that never comes fails the test instead of hanging it. That limit is the one below, far
// above what any of these events takes on a quiet machine (milliseconds, a second or two for the
// slowest), so that a loaded two-core machine never fails a test that a quiet one passes.
inline constexpr std::chrono::seconds kOutsideEventLimit{60};

// What an awaited event takes on a quiet machine when that is itself long, such as an engine's own
// timeout running out: the wait then allows ten times as much, and never less than the limit above.
struct QuietTime
{
    std::chrono::duration<double> seconds{0};
};

inline std::chrono::duration<double> outsideEventLimit(QuietTime quiet = {})
{
    return std::max<std::chrono::duration<double>>(kOutsideEventLimit, 10 * quiet.seconds);
}

// The pause between two looks at something outside: room for the threads and processes the test
// waits on, however few cores they share with it.
inline void pauseForOthers()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Looks at `done` until it holds, running `between` (stepping frames or ticking a scheduler) and
// pausing between looks; whether it held before the outside-event limit ran out.
inline bool waitUntil(const std::function<bool()>& done, const std::function<void()>& between = {},
                      QuietTime quiet = {})
{
    const auto deadline =
        std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(outsideEventLimit(quiet));
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (between)
            between();
        pauseForOthers();
    }
    return true;
}

} // namespace kite::test
