#pragma once

#include "kite/runtime/Data.h"
#include "kite/runtime/FileReader.h"

#include <map>
#include <string>

namespace kite {
namespace extra {

// File bytes kept by path for the life of the process: the node loader reads its files through it
// when asked to, so each file is read from storage once however often it is loaded.
class HelperFunc
{
public:
    // Keyed by the path exactly as the caller wrote it, so one file under two path texts is kept
    // twice. Entries are never removed and never refreshed.
    using FileDataCache = std::map<std::string, Data*>;

    // The process-wide cache, made empty on first use.
    static FileDataCache& getFileDataCache();

    // The entry for path, reading the file on first request: a file that could not be read is kept
    // as an empty Data, and stays so even when it appears later. Null for an empty path. `kind`,
    // when given, says what the read found; for an entry kept empty the file is looked at again,
    // so a refusal is told again in the reader's one line.
    static Data* getCachedFileData(FileDataCache& cache, const std::string& path,
                                   FileReader::Kind* kind = nullptr);
};

} // namespace extra
} // namespace kite
