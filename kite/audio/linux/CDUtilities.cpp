/*
 * Maps a relative path to an existing regular file under the default resource root; at any failed
 * step the caller gets its own string back.
 */
#include "kite/audio/linux/CDUtilities.h"

#include "kite/platform/FileUtils.h"

#include <sys/stat.h>

namespace KiteAudio {

std::string CDUtilities::fullPathFromRelativePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    const kite::FileUtils* files = kite::FileUtils::getInstance();
    if (files == nullptr)
        return path;
    std::string root = files->getDefaultResourceRootPath();
    if (root.empty())
        return path;
    if (root.back() != '/')
        root += '/';
    const std::string candidate = root + path;
    struct stat info;
    // A directory of that name does not count, only a regular file.
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return candidate;
    return path;
}

} // namespace KiteAudio
