#pragma once

#include <string>

namespace KiteAudio {

// Finds audio files named relative to the game's resources.
class CDUtilities
{
public:
    // An absolute path comes back unchanged; a relative one becomes the file under the resource
    // root when that file exists, and stays as given otherwise. Safe on any thread.
    static std::string fullPathFromRelativePath(const std::string& path);
};

} // namespace KiteAudio
