#include "kite/platform/FileWriteLock.h"

#include "kite/runtime/Log.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

// mkstemp's six letters and digits.
constexpr size_t kTemporaryLetters = 6;

const char* kindOfNode(mode_t mode)
{
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

void refuseLockFile(const std::string& lockPath, mode_t mode)
{
    log("FileWriteLock: %s refused: %s, not a regular file; it is left as it is and the file "
        "beside it is written without it",
        lockPath.c_str(), kindOfNode(mode));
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

FileWriteLock::FileWriteLock(const std::string& path)
    : _path(path)
{
    const std::string lockPath = path + ".lock";
    _descriptor = openLockFile(lockPath);
    if (_descriptor < 0)
        return;
    int locked;
    do
        locked = flock(_descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
    {
        close(_descriptor);
        _descriptor = -1;
    }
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

} // namespace kite
