#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kite {

// The one road by which the engine reads a file named by a path. It looks at what the path names
// without blocking (opened non-blocking, then examined), so a FIFO, a device or a folder planted
// where a file should be never hangs a start nor fills memory: anything but a regular file, or one
// above the caller's bound, is refused with one log line naming it and who wanted it, and left
// where it is. A missing file is no fault here and is not logged: each read says what it found, so
// the caller logs a missing file it needed, and knows a refusal has its line already.
class FileReader
{
public:
    // Bounds by kind of file. Records the engine keeps for the player (settings, receipts,
    // identifiers, lists of notifications or scores) stay small; assets read whole (images,
    // scripts, sounds, property lists and the game's other files) may be large, not unbounded.
    static constexpr uint64_t kRecordLimit = uint64_t(4) << 20;
    static constexpr uint64_t kAssetLimit = uint64_t(256) << 20;
    // For readers that stream a file in blocks (digests, decoders given a path): their memory is
    // bounded whatever the size.
    static constexpr uint64_t kNoLimit = UINT64_MAX;

    enum class Kind
    {
        Missing,
        Regular,
        Refused
    };

    // What the path names: Regular only for a regular file of at most `limit` bytes. `reader`
    // names who asks, in the log line of a refusal.
    static Kind probe(const std::string& path, uint64_t limit, const char* reader);

    // Reads the regular file whole into a block from malloc that the caller frees, with one NUL
    // past the bytes when `terminator`. Null with size 0 when the file is missing, refused or
    // empty; `kind`, when given, says which.
    static unsigned char* readBlock(const std::string& path, uint64_t limit, const char* reader,
                                    bool terminator, size_t* size, Kind* kind = nullptr);
    // The same as text; empty unless Regular.
    static Kind readText(const std::string& path, uint64_t limit, const char* reader,
                         std::string* text);

    // Why a read gave no bytes, for the caller's one line: "no such file" when Missing, "it is
    // empty" when Regular; null when Refused, whose line the reader logged.
    static const char* whyNoBytes(Kind kind);
    // Logs that one line when there is a reason to give: the printf-style text, then ": " and
    // whyNoBytes(kind). Nothing when Refused.
    static void logWhyNoBytes(Kind kind, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    // A descriptor (close-on-exec, blocking) of the regular file for a reader that streams it or
    // hands it to a library, or -1 when it is missing or refused; `kind`, when given, says which.
    // The library then reads what was checked: it never opens the path again, so nothing swapped
    // in after the check reaches it.
    static int openRegular(const std::string& path, uint64_t limit, const char* reader,
                           Kind* kind = nullptr);
};

} // namespace kite
