#pragma once

#include "kite/runtime/Value.h"

#include <string>
#include <sys/types.h>

// A property list the app keeps for the player in its writable folder (the keychain, the local
// scores, the pending notifications). Read through the file reader: once it refuses what stands at
// the path (a FIFO, a device, a folder, a file too big for a record), with its one log line, the
// record lives in memory for the rest of the run, and the path is neither read again nor written
// over. Main thread, or the caller's own lock.
class PlistRecord
{
public:
    // The record: the file's map, the one held since a refusal, or empty (missing or broken).
    static kite::ValueMap read(const std::string& path, const char* reader);
    enum class Stored
    {
        Written,
        // The path is refused: the map is kept in memory until the game ends.
        HeldForTheRun,
        // The write failed; the caller says so.
        Failed
    };
    // Replaces the file with the map atomically, with `mode` from the start; once the path is
    // refused, holds the map in memory instead.
    static Stored write(const std::string& path, const char* reader, const kite::ValueMap& map,
                        mode_t mode = 0644);
};
