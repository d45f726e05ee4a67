#include "kite/platform/BlockingCallDeadline.h"

#include <algorithm>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace kite {
namespace {

// After the deadline, while the call has not ended yet.
constexpr long kRepeatNanoseconds = 5 * 1000 * 1000;

int deadlineSignal()
{
    return SIGRTMAX - 2;
}

void endTheBlockedCall(int)
{
}

// Whether the signal is this class's: its handler is installed, without SA_RESTART so that the
// blocked call returns, unless another part of the process handles the signal already.
bool ownsTheSignal()
{
    static bool owned = false;
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction previous = {};
        if (sigaction(deadlineSignal(), nullptr, &previous) != 0
            || (previous.sa_flags & SA_SIGINFO) != 0
            || (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN))
            return;
        struct sigaction action = {};
        action.sa_handler = endTheBlockedCall;
        sigemptyset(&action.sa_mask);
        owned = sigaction(deadlineSignal(), &action, nullptr) == 0;
    });
    return owned;
}

timespec timespecOf(std::chrono::nanoseconds duration)
{
    timespec time = {};
    time.tv_sec = static_cast<time_t>(duration.count() / 1000000000);
    time.tv_nsec = static_cast<long>(duration.count() % 1000000000);
    return time;
}

} // namespace

BlockingCallDeadline::BlockingCallDeadline(std::chrono::milliseconds wait)
    : _deadline(std::chrono::steady_clock::now() + wait)
{
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, deadlineSignal());
    pthread_sigmask(SIG_UNBLOCK, &signal, &_previousMask);
    if (!ownsTheSignal())
        return;
    sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = deadlineSignal();
    // glibc before 2.38 names the thread's field only by its inner name.
    event._sigev_un._tid = gettid();
    if (timer_create(CLOCK_MONOTONIC, &event, &_timer) != 0)
        return;
    itimerspec schedule = {};
    // A zero first expiry would leave the timer unarmed: the wait's end comes at once instead.
    schedule.it_value =
        timespecOf(std::max<std::chrono::nanoseconds>(wait, std::chrono::nanoseconds(1)));
    schedule.it_interval.tv_nsec = kRepeatNanoseconds;
    _armed = timer_settime(_timer, 0, &schedule, nullptr) == 0;
    if (!_armed)
        timer_delete(_timer);
}

BlockingCallDeadline::~BlockingCallDeadline()
{
    if (_armed)
        timer_delete(_timer);
    pthread_sigmask(SIG_SETMASK, &_previousMask, nullptr);
}

} // namespace kite
