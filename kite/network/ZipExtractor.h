#pragma once

#include <string>

namespace kite::extension {

// Unpacks a zip archive into a folder: the one extractor both update managers use, since archives
// are outside bytes. Folders are created on the way (zip tools often leave their entries out).
// An entry that is empty, too long, absolute or steps out with ".." fails the archive, as does a
// CRC that does not match; nothing is ever written outside the folder. Each file is written new
// beside its place and renamed into it, so a file of the installed version hard-linked there is
// never changed. Failures are logged; files written before one stay.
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
