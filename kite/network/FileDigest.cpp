#include "kite/network/FileDigest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <strings.h>

namespace kite::extension {

struct FileDigest::Context
{
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

FileDigest::FileDigest() : _context(std::make_unique<Context>())
{
    reset();
}

FileDigest::~FileDigest() = default;

void FileDigest::reset()
{
    EVP_DigestInit_ex(_context->md, EVP_md5(), nullptr);
}

void FileDigest::update(const void* bytes, size_t size)
{
    if (size > 0)
        EVP_DigestUpdate(_context->md, bytes, size);
}

bool FileDigest::updateFromFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char block[1 << 16];
    size_t read = 0;
    while ((read = std::fread(block, 1, sizeof block, file)) > 0)
        update(block, read);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

std::string FileDigest::hex() const
{
    // Finishing consumes the context, so a copy is finished and the running one goes on.
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX_copy_ex(copy, _context->md);
    EVP_DigestFinal_ex(copy, value, &length);
    EVP_MD_CTX_free(copy);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        text += digits[value[i] >> 4];
        text += digits[value[i] & 15];
    }
    return text;
}

bool FileDigest::matches(const std::string& actual, const std::string& expected)
{
    return !actual.empty() && actual.size() == expected.size()
           && strncasecmp(actual.c_str(), expected.c_str(), actual.size()) == 0;
}

std::string FileDigest::ofFile(const std::string& path)
{
    FileDigest digest;
    return digest.updateFromFile(path) ? digest.hex() : std::string();
}

} // namespace kite::extension
