#include "kite/platform/FileWriteLock.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kite {
namespace {

// mkstemp's six letters and digits.
constexpr size_t kTemporaryLetters = 6;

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
    _descriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
