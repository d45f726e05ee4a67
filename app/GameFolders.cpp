#include "app/GameFolders.h"

#include "kite/platform/FileUtils.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path resolved(const std::string& path)
{
    std::error_code error;
    fs::path normal = fs::absolute(path, error).lexically_normal();
    if (!normal.has_filename())
        normal = normal.parent_path();
    const fs::path parent = fs::weakly_canonical(normal.parent_path(), error);
    return error ? fs::path() : parent / normal.filename();
}

bool isStrictlyInside(const fs::path& path, const std::string& folder)
{
    if (folder.empty() || path.empty())
        return false;
    std::error_code error;
    fs::path root = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error)
        return false;
    if (!root.has_filename())
        root = root.parent_path();
    const fs::path relative = path.lexically_relative(root);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

} // namespace

bool GameFolders::contains(const std::string& path)
{
    if (path.empty())
        return false;
    const fs::path target = resolved(path);
    kite::FileUtils* files = kite::FileUtils::getInstance();
    return isStrictlyInside(target, files->getWritablePath())
           || isStrictlyInside(target, files->getCachesPath());
}
