#pragma once

#include <string>

namespace kite::extension {

// Folders the updaters make inside a folder of theirs (a staging folder, an unpacking target),
// without ever following a link on the way: a link or a file standing where a folder belongs
// fails the call, so nothing is written where a link points.
class FolderWithin
{
public:
    // Makes every missing folder of `relative` (a safe path of folders, "/"-separated) under
    // `root` (ending in "/"); false when one cannot be made or a component is not a folder.
    static bool make(const std::string& root, const std::string& relative);
    // Whether `path` is a folder itself, not a link to one.
    static bool isRealFolder(const std::string& path);
};

} // namespace kite::extension
