#pragma once

#include <set>
#include <string>

namespace kite::extension {

// The relative paths a package or a manifest installs, compared without case: two paths that name
// one file once case is ignored, or a file standing where another path needs a folder ("a" and
// "a/b"), would install differently on a file system that ignores case, or fail half-way. Both
// update managers refuse what collides.
class PathCollisions
{
public:
    // False when the path ("/"-separated) collides with one added before.
    bool add(const std::string& relative, bool isFolder = false);

private:
    std::set<std::string> _files;
    std::set<std::string> _folders;
};

} // namespace kite::extension
