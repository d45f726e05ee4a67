/*
 * Turns a requested path into the full path of a file that exists, logging either kind of failure
 * here so that callers need only test for an empty result.
 */
#include "kite/3d/AssetPath.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"

namespace kite {

std::string fullPathOfExistingFile(const std::string& path, const char* who)
{
    if (path.empty())
    {
        log("%s: no file name was given", who);
        return std::string();
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty() || !files->isFileExist(fullPath))
    {
        log("%s: no file \"%s\"", who, path.c_str());
        return std::string();
    }
    return fullPath;
}

} // namespace kite
