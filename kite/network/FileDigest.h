#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace kite::extension {

// The MD5 of bytes fed in pieces, as a downloaded file is written, compared with the digest a
// manifest gives for it.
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
    std::string hex() const;

    // True when `expected` (any case) is the digest `actual` of hex().
    static bool matches(const std::string& actual, const std::string& expected);
    // The digest of a whole file, or "" when it cannot be read.
    static std::string ofFile(const std::string& path);

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

} // namespace kite::extension
