#include "kite/platform/FileWriteLock.h"

#include "kite/platform/BlockingCallDeadline.h"
#include "kite/runtime/FileKindText.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kite {
namespace {

using std::chrono::milliseconds;

// mkstemp's six letters and digits.
constexpr size_t kTemporaryLetters = 6;

// About a second: far longer than any write takes, short enough that a start or a save waiting on
// a stopped copy is only a hitch.
constexpr milliseconds kDefaultWait(1000);
// Between tries, when the wait cannot be left to the system: short at first, so a lock another
// writer holds only for its write is had soon after it is let go; then longer, so a long wait costs
// little.
constexpr milliseconds kFirstPause(1);
constexpr milliseconds kLongestPause(20);

std::atomic<milliseconds::rep> s_waitMilliseconds{kDefaultWait.count()};
std::atomic<int> s_waiting{0};

// A set of lock files, shared by the writers of this process.
class LockFileSet
{
public:
    bool contains(const std::string& lockPath)
    {
        std::lock_guard<std::mutex> guard(_mutex);
        return _paths.count(lockPath) != 0;
    }
    // Whether the lock file was not in the set before.
    bool insert(const std::string& lockPath)
    {
        std::lock_guard<std::mutex> guard(_mutex);
        return _paths.insert(lockPath).second;
    }
    void erase(const std::string& lockPath)
    {
        std::lock_guard<std::mutex> guard(_mutex);
        _paths.erase(lockPath);
    }

private:
    std::mutex _mutex;
    std::set<std::string> _paths;
};

// The lock files whose last wait ran out, until a writer of this process holds them again.
LockFileSet s_stuck;
// The lock files refused since a writer of this process last held them: what stands there stays
// until someone removes it, and a game that saves every frame would log it every frame.
LockFileSet s_refused;

void refuseLockFile(const std::string& lockPath, mode_t mode)
{
    if (!s_refused.insert(lockPath))
        return;
    log("FileWriteLock: %s refused: %s, not a regular file; it is left as it is and the file "
        "beside it is written without it",
        lockPath.c_str(), fileKindText(mode));
}

// The lock file, opened (made if need be) without following a link: one planted in its place
// would have the writer make or lock whatever it names. -1 when there is none to lock.
int openLockFile(const std::string& lockPath)
{
    // Looked at first, so that a device or a FIFO is never opened at all.
    struct stat status = {};
    if (lstat(lockPath.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    {
        refuseLockFile(lockPath, status.st_mode);
        return -1;
    }
    const int descriptor = open(
        lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    // No folder for it, or one the game may not write to: a lone writer, nobody to take turns with.
    if (descriptor < 0)
        return -1;
    // Swapped in between the look and the open.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        refuseLockFile(lockPath, status.st_mode);
        close(descriptor);
        return -1;
    }
    return descriptor;
}

enum class Locking
{
    Locked,
    Busy,
    Failed
};

// Counts the writers of this process waiting for a lock while it lives.
class Waiting
{
public:
    Waiting() { ++s_waiting; }
    ~Waiting() { --s_waiting; }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

// Waits in the system, which hands the lock over as soon as the holder lets go, even to a holder
// that takes it again at once; the deadline ends the wait.
Locking waitInTheSystem(int descriptor, const BlockingCallDeadline& deadline)
{
    for (;;)
    {
        if (flock(descriptor, LOCK_EX) == 0)
            return Locking::Locked;
        if (errno != EINTR)
            return Locking::Failed;
        if (deadline.hasPassed())
            return Locking::Busy;
    }
}

// Tries again and again, when no deadline can end a wait in the system.
Locking tryUntil(int descriptor, const BlockingCallDeadline& deadline)
{
    milliseconds pause = kFirstPause;
    for (;;)
    {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return Locking::Locked;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Locking::Failed;
        if (deadline.hasPassed())
            return Locking::Busy;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

// The lock had at once, or within the wait.
Locking lockWithin(int descriptor, milliseconds wait)
{
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return Locking::Locked;
    if (errno != EWOULDBLOCK && errno != EINTR)
        return Locking::Failed;
    if (wait <= milliseconds(0))
        return Locking::Busy;
    const Waiting waiting;
    const BlockingCallDeadline deadline(wait);
    return deadline.isArmed() ? waitInTheSystem(descriptor, deadline)
                              : tryUntil(descriptor, deadline);
}

bool isTemporarySuffix(const std::string& suffix)
{
    if (suffix.size() != kTemporaryLetters || suffix == "broken")
        return false;
    for (const char letter : suffix)
    {
        if (!std::isalnum(static_cast<unsigned char>(letter)))
            return false;
    }
    return true;
}

} // namespace

FileWriteLock::FileWriteLock(const std::string& path, Patience patience)
    : _path(path)
{
    const std::string lockPath = path + ".lock";
    const int descriptor = openLockFile(lockPath);
    if (descriptor < 0)
        return;
    const bool waits = patience == Patience::Full
                       || (patience == Patience::Bounded && !s_stuck.contains(lockPath));
    const milliseconds wait = waits ? getWait() : milliseconds(0);
    switch (lockWithin(descriptor, wait))
    {
    case Locking::Locked:
        _descriptor = descriptor;
        s_stuck.erase(lockPath);
        s_refused.erase(lockPath);
        return;
    case Locking::Busy:
        _busy = true;
        if (waits)
            s_stuck.insert(lockPath);
        break;
    case Locking::Failed:
        break;
    }
    close(descriptor);
}

FileWriteLock::~FileWriteLock()
{
    // Closing lets go of the lock.
    if (_descriptor >= 0)
        close(_descriptor);
}

void FileWriteLock::removeLeftoverTemporaries() const
{
    if (!isHeld())
        return;
    const size_t slash = _path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : _path.substr(0, slash);
    const std::string prefix = _path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    while (const dirent* item = readdir(directory))
    {
        const std::string name = item->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0
            && isTemporarySuffix(name.substr(prefix.size())))
            unlink((folder + "/" + name).c_str());
    }
    closedir(directory);
}

std::chrono::milliseconds FileWriteLock::getWait()
{
    return milliseconds(s_waitMilliseconds.load());
}

void FileWriteLock::setWait(std::chrono::milliseconds wait)
{
    s_waitMilliseconds = std::max(wait, milliseconds(0)).count();
}

int FileWriteLock::getWaitingCount()
{
    return s_waiting.load();
}

} // namespace kite
