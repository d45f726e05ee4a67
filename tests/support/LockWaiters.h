#pragma once

#include "kite/platform/FileWriteLock.h"

#include <chrono>

namespace kite::test {

// Whether a writer of this process waits for a lock another holds. A test that holds a lock waits
// for this to know that the code it started has reached the lock, before it lets go.
inline bool someoneWaitsForLock()
{
    return FileWriteLock::getWaitingCount() > 0;
}

// While it lives, writers wait for a lock as long as the test says, then as long as they did.
class LockWait
{
public:
    explicit LockWait(std::chrono::milliseconds wait)
        : _before(FileWriteLock::getWait())
    {
        FileWriteLock::setWait(wait);
    }
    ~LockWait() { FileWriteLock::setWait(_before); }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // Longer than any test holds a lock for, however loaded the machine.
    static constexpr std::chrono::milliseconds kPatient = std::chrono::minutes(10);

private:
    std::chrono::milliseconds _before;
};

} // namespace kite::test
