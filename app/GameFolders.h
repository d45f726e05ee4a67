#pragma once

#include <string>

// The folders a script may change: the game's writable folder and its caches folder. Scripts
// can be replaced by downloaded updates, so their file operations never reach the user's other
// files.
class GameFolders
{
public:
    // Whether the path lies strictly inside one of the two folders, once ".." and symbolic links
    // of its existing parent are resolved in the order the system follows them. The last part is
    // not followed, so a link inside the folders is itself inside.
    static bool contains(const std::string& path);
};
