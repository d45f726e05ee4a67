#include "app/GameFolders.h"

#include "kite/platform/FileUtils.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The path as the system will follow it: the real path of its longest existing prefix, links
// and ".." resolved in the order the system meets them, then the parts that do not exist yet.
// ".." is never removed as text first: "link/.." is the parent of the link's target, not the
// folder holding the link. The last part is kept as named unless it is "." or "..".
fs::path resolved(const std::string& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error)
        return fs::path();
    if (!absolute.has_filename())
        absolute = absolute.parent_path();
    const fs::path last = absolute.filename();
    const bool followLast = last == "." || last == "..";
    const fs::path real =
        fs::weakly_canonical(followLast ? absolute : absolute.parent_path(), error);
    if (error)
        return fs::path();
    return followLast ? real : real / last;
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
