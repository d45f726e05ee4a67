/*
 * Folds each path to lower case and keeps files and folders in separate sets, so a clash shows up
 * as a lookup of the path or of one of its parents.
 */
#include "kite/network/PathCollisions.h"

#include <cctype>

namespace kite::extension {

namespace {

std::string caseFolded(const std::string& path)
{
    std::string folded = path;
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace

bool PathCollisions::add(const std::string& relative, bool isFolder)
{
    const std::string folded = caseFolded(relative);
    if (_files.count(folded) != 0 || (!isFolder && _folders.count(folded) != 0))
        return false;
    // With the file "A" added, "a/b" reaches the prefix "a", finds it in _files and is refused.
    for (size_t slash = folded.find('/'); slash != std::string::npos;
         slash = folded.find('/', slash + 1))
    {
        const std::string folder = folded.substr(0, slash);
        if (_files.count(folder) != 0)
            return false;
        _folders.insert(folder);
    }
    (isFolder ? _folders : _files).insert(folded);
    return true;
}

} // namespace kite::extension
