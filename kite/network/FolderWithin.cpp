/*
 * Makes a path one component at a time, checking each with lstat, which reports a link itself and
 * not its target.
 */
#include "kite/network/FolderWithin.h"

#include <sys/stat.h>

#include <cerrno>

namespace kite::extension {

bool FolderWithin::make(const std::string& root, const std::string& relative)
{
    size_t start = 0;
    while (start < relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        // For "a/b" this is root + "a", then root + "a/b", so a parent exists before its child.
        const std::string path = root + relative.substr(0, end);
        if (!isRealFolder(path) && (mkdir(path.c_str(), 0755) != 0 || !isRealFolder(path)))
            return false;
        start = end + 1;
    }
    return true;
}

bool FolderWithin::isRealFolder(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace kite::extension
