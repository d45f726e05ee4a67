#pragma once

#include <string>

namespace kite::extension {

// Unpacks a zip archive into a folder: the one extractor both update managers use, since archives
// are outside bytes. Folders are created on the way (zip tools often leave their entries out),
// never through a link. An entry that is empty, too long, absolute or steps out with "..", a link
// entry, one whose name collides with an earlier one's when case is ignored (or needs a folder
// where an earlier entry is a file), a CRC that does not match and a write that fails (a full
// disk) fail the archive; nothing is ever written outside the folder. Each file is written new
// beside its place and renamed into it, so a file of the installed version hard-linked there is
// never changed. Failures are logged; files written before one stay, for the caller to drop with
// the folder. The game's end stops an unpacking between entries, as a failure.
class ZipExtractor
{
public:
    // Longest entry name read, with its terminator.
    static constexpr size_t kMaxNameBytes = 512;
    static constexpr size_t kBlockBytes = 8192;

    // `folder` ends in "/" and exists.
    static bool extract(const std::string& archivePath, const std::string& folder);
};

} // namespace kite::extension
