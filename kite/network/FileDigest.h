#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kite::extension {

// The MD5 of bytes fed in pieces, as a downloaded file is written, compared with the digest a
// manifest gives for it. Once a file has grown past a few megabytes, the hashing moves to a thread
// of its own, so that a large download is not slowed to the hashing rate of the receiving thread.
// One thread feeds it.
class FileDigest
{
public:
    FileDigest();
    ~FileDigest();
    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

    // Starts over, as for a file fetched again from its first byte.
    void reset();
    void update(const void* bytes, size_t size);
    // Feeds the whole file at `path`; false when it cannot be read (the digest is then unusable).
    bool updateFromFile(const std::string& path);
    // The digest of everything fed so far, in 32 lower-case hexadecimal digits.
    std::string hex();

    // True when `expected` (any case) is the digest `actual` of hex().
    static bool matches(const std::string& actual, const std::string& expected);
    // The digest of a whole file, or "" when it cannot be read.
    static std::string ofFile(const std::string& path);

    // Bytes hashed on the feeding thread before the hashing thread starts.
    static constexpr size_t kHashedInline = 4 << 20;
    // Bytes that may wait for the hashing thread before feeding waits for it, and the size of the
    // blocks handed to it.
    static constexpr size_t kMaxWaiting = 32 << 20;
    static constexpr size_t kBlockSize = 1 << 20;

private:
    struct Context;

    void hashOnThread();
    // Hands the block being filled to the hashing thread.
    void handOver();
    // Waits until the hashing thread has hashed everything given to it, and ends it.
    void stopThread();

    std::unique_ptr<Context> _context;
    size_t _fedInline = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    // Filled by the feeding thread alone, then handed over whole.
    std::vector<unsigned char> _filling;
    std::deque<std::vector<unsigned char>> _waiting;
    // Hashed blocks kept for the next bytes: large fresh blocks would each be mapped anew.
    std::vector<std::vector<unsigned char>> _spare;
    size_t _waitingBytes = 0;
    bool _ending = false;
};

} // namespace kite::extension
