#pragma once

#include "kite/runtime/FileReader.h"

#include <minizip/unzip.h>

#include <string>

namespace kite {

// A zip archive on disk, opened for minizip through the file reader: the path is opened once and
// checked, and minizip reads that descriptor through file functions of ours, so it never opens the
// path itself (a FIFO swapped in after the check would hold it for ever).
class ZipArchiveFile
{
public:
    // The archive, closed with unzClose (which closes the descriptor too); null when there is
    // none, and `kind` says why: Missing (nothing logged), Refused (the reader's line, naming
    // `reader`) or Regular, a file that holds no zip archive (for the caller's line).
    static unzFile open(const std::string& path, const char* reader, FileReader::Kind* kind);
};

} // namespace kite
