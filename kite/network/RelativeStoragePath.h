#pragma once

#include <string>

namespace kite::extension {

// Paths that come from a downloaded manifest are joined to a storage folder; this is the one test
// they pass first, so that no name a server sends can reach a file outside that folder.
class RelativeStoragePath
{
public:
    // True for a relative path whose segments (split on "/" and on "\", which the file utilities
    // also treat as a separator) are all non-empty, none "." or "..", and that holds no zero byte.
    static bool isSafe(const std::string& path);
};

} // namespace kite::extension
