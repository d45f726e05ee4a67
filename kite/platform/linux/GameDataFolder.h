#pragma once

#include <string>

namespace kite {

// Each game keeps its saves in a folder of its own inside the data folder all games share, so that
// one game's settings, captures and downloads never meet another's. Before that, every game saved
// straight into the shared folder; what they left there goes to the first game that claims it.
class GameDataFolder
{
public:
    // The game's name as one path component. Letters, digits and the harmless ASCII marks stay as
    // they are; every other byte ('/', '\', '%', control characters, each byte of a non-ASCII
    // character, which covers the look-alikes of '/') is written "%XX", and so is a '.' that would
    // begin the name or follow another '.'. The result is never empty, ".", ".." or hidden, never
    // holds "..", and two different names never give the same folder. A name too long for a file
    // name is cut and ends in '#' and a hash of the whole name. An empty name gives "unnamed".
    static std::string folderName(const std::string& gameName);

    // Moves `fileName` of the shared folder into the game's folder, unless the game already has a
    // file of that name. The move is one rename, so a second game never gets a copy: whoever
    // claims the file first owns it. True when the file moved.
    static bool claimSharedFile(const std::string& sharedFolder, const std::string& gameFolder,
                                const std::string& fileName);
};

} // namespace kite
