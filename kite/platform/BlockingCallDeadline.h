#pragma once

#include <chrono>
#include <csignal>
#include <ctime>

namespace kite {

// Ends the calling thread's blocking system calls with EINTR from a deadline on, for calls the
// system gives no timeout of their own, such as flock. From the deadline, a real-time signal meant
// for this thread alone (SIGRTMAX - 2, whose handler does nothing) comes every few milliseconds
// until the deadline goes: one that lands just before the call blocks is followed by another.
// While it lives, the thread takes that signal even if it had it blocked.
class BlockingCallDeadline
{
public:
    explicit BlockingCallDeadline(std::chrono::milliseconds wait);
    ~BlockingCallDeadline();
    BlockingCallDeadline(const BlockingCallDeadline&) = delete;
    BlockingCallDeadline& operator=(const BlockingCallDeadline&) = delete;

    // False when no timer could be made (the system's ran out), or another part of the process
    // handles the signal: a blocking call would then not be ended.
    bool isArmed() const { return _armed; }
    bool hasPassed() const { return std::chrono::steady_clock::now() >= _deadline; }

private:
    std::chrono::steady_clock::time_point _deadline;
    timer_t _timer{};
    sigset_t _previousMask{};
    bool _armed = false;
};

} // namespace kite
