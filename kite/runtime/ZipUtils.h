#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace kite {

// Recognises and inflates gzip/zlib buffers and the engine's KTZ container. Every block handed
// out through an out pointer is allocated with malloc and freed by the caller with free.
class ZipUtils
{
public:
    using KTZKey = std::array<uint32_t, 4>;

    // The largest block any inflate may produce (default 256 MiB). Output that would grow past it
    // fails, and a KTZ header promising more is refused before anything is allocated.
    static void setInflateLimit(size_t bytes);
    static size_t getInflateLimit();

    // The key of enciphered KTZ containers. There is no built-in key: until one is set, enciphered
    // buffers are refused. Setting a new key rebuilds the keystream on its next use.
    static void setKTZKey(const KTZKey& key);
    static void clearKTZKey();

    static bool isGZipBuffer(const unsigned char* buffer, ssize_t length);
    static bool isKTZBuffer(const unsigned char* buffer, ssize_t length);

    // Inflates a KTZ container into a new block. Returns the inflated length, which always equals
    // the header's length, or -1 (out is then null). The caller's buffer is never changed.
    static int inflateKTZBuffer(const unsigned char* buffer, ssize_t length, unsigned char** out);

    // Inflates a zlib or gzip stream (detected from its header) into a block that starts at the
    // hint's size and doubles as it fills. Returns a zlib status, 0 on success; on failure out is
    // null and no block is left allocated.
    static int inflateMemoryWithHint(const unsigned char* in, ssize_t inLength, unsigned char** out,
                                     ssize_t* outLength, ssize_t outLengthHint);
    // As above, returning the inflated size, or 0 on any failure.
    static ssize_t inflateMemoryWithHint(const unsigned char* in, ssize_t inLength,
                                         unsigned char** out, ssize_t outLengthHint);
    // Inflates a zlib or gzip stream into the caller's block of `capacity` bytes and stops there.
    // Returns the bytes written, which equal the capacity when the stream holds that much or more,
    // or -1 when the stream is damaged or ends early.
    static ssize_t inflateMemoryInto(const unsigned char* in, ssize_t inLength, unsigned char* out,
                                     size_t capacity);
    // The hinted form with a first block of 256 KiB.
    static ssize_t inflateMemory(const unsigned char* in, ssize_t inLength, unsigned char** out);
    // As inflateMemory, for data that must stay small: no block grows past `limit` bytes (nor past
    // the global limit). Returns the inflated size, or 0 on any failure.
    static ssize_t inflateMemoryWithLimit(const unsigned char* in, ssize_t inLength,
                                          unsigned char** out, size_t limit);

    // Test hook: called with the size of every block an inflate allocates or grows to, so tests
    // can check how much a stream made the engine allocate. Null ends it.
    static void setBlockObserver(void (*observer)(size_t bytes));

    // Deciphers (or enciphers: it is an XOR) KTZ words in place. False, leaving the words unchanged,
    // while no key is set.
    static bool decodeEncodedPvr(uint32_t* data, ssize_t wordCount);
};

} // namespace kite
