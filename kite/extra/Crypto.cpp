/*
 * Wraps OpenSSL's EVP interface for AES-256 and MD5, and does base64 and hex by hand. The
 * functions share no mutable state, so each call stands alone. The AES and base64 encoders fill
 * caller buffers and report failure as 0, while MD5File streams a file through the digest and
 * formats the result with hexDigest.
 */
#include "kite/extra/Crypto.h"

#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace kite {
namespace extra {

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kBase64Alphabet: 'b' gives 1 + 26 = 27. The -1 for other characters, '=' included, is
// what stops decodeBase64.
int base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Lets unique_ptr free the context on every early return.
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

struct DigestContextDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

int Crypto::cryptAES256(bool isDecrypt, const unsigned char* input, int inputLength,
                        unsigned char* output, int outputBufferLength, const unsigned char* key,
                        int keyLength)
{
    if (input == nullptr || inputLength < 0 || output == nullptr || outputBufferLength <= 0)
        return 0;
    // The cipher reads 32 key bytes whatever keyLength says, so it gets this array instead of the
    // caller's buffer.
    unsigned char fullKey[kAES256KeyLength] = {};
    if (key != nullptr && keyLength > 0)
        std::memcpy(fullKey, key, keyLength < kAES256KeyLength ? keyLength : kAES256KeyLength);

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context
        || EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, fullKey, nullptr,
                             isDecrypt ? 0 : 1)
               != 1)
        return 0;
    // One block more than the input: padding adds at most one.
    std::vector<unsigned char> work(static_cast<size_t>(inputLength) + 16);
    int length = 0;
    int finalLength = 0;
    // The final call must append after what the update wrote: it adds the padded last block, or
    // checks and strips the padding. Encrypting 20 bytes gives 16 and then 16 more. Since the
    // result collects in work, a failure leaves output untouched.
    if (EVP_CipherUpdate(context.get(), work.data(), &length, input, inputLength) != 1
        || EVP_CipherFinal_ex(context.get(), work.data() + length, &finalLength) != 1)
        return 0;
    length += finalLength;
    // The spare byte guarantees a zero after the result: 32 bytes need a buffer of at least 33.
    if (length + 1 > outputBufferLength)
        return 0;
    std::memcpy(output, work.data(), length);
    std::memset(output + length, 0, outputBufferLength - length);
    return length;
}

int Crypto::encodeBase64(const unsigned char* input, int inputLength, char* output,
                         int outputBufferLength)
{
    if (input == nullptr || inputLength < 0 || output == nullptr
        || outputBufferLength < encodedBase64Size(inputLength))
        return 0;
    char* out = output;
    for (int i = 0; i < inputLength; i += 3)
    {
        const int left = inputLength - i;
        // Packs up to three bytes into 24 bits, absent ones as zero, then cuts them into four
        // 6-bit indices. The two bytes of "Ma" become "TWE=".
        const unsigned int group =
            (input[i] << 16) | (left > 1 ? input[i + 1] << 8 : 0) | (left > 2 ? input[i + 2] : 0);
        *out++ = kBase64Alphabet[(group >> 18) & 63];
        *out++ = kBase64Alphabet[(group >> 12) & 63];
        *out++ = left > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        *out++ = left > 2 ? kBase64Alphabet[group & 63] : '=';
    }
    *out = '\0';
    // Here out points at the zero byte, so "TWE=" returns 5, the same as encodedBase64Size(2).
    return static_cast<int>(out - output) + 1;
}

std::string Crypto::decodeBase64(const char* text)
{
    std::string decoded;
    if (text == nullptr)
        return decoded;
    unsigned int group = 0;
    int count = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != '\0'; ++c)
    {
        const int value = base64Value(*c);
        if (value < 0)
            break;
        group = (group << 6) | static_cast<unsigned int>(value);
        // Four characters complete 24 bits; each cast to char keeps the low 8 bits of its shift.
        if (++count == 4)
        {
            decoded.push_back(static_cast<char>(group >> 16));
            decoded.push_back(static_cast<char>(group >> 8));
            decoded.push_back(static_cast<char>(group));
            group = 0;
            count = 0;
        }
    }
    // A lone last character carries fewer than 8 bits: it gives nothing.
    if (count == 2)
        decoded.push_back(static_cast<char>(group >> 4));
    else if (count == 3)
    {
        // Three characters hold 18 bits, of which the lowest 2 are dropped: "TWE" gives "Ma".
        decoded.push_back(static_cast<char>(group >> 10));
        decoded.push_back(static_cast<char>(group >> 2));
    }
    return decoded;
}

void Crypto::MD5(const void* data, size_t length, unsigned char digest[kMD5Length])
{
    unsigned int size = 0;
    EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr);
}

std::optional<std::string> Crypto::MD5File(const char* path)
{
    if (path == nullptr)
        return std::nullopt;
    const int descriptor = FileReader::openRegular(path, FileReader::kNoLimit, "Crypto");
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
    if (file == nullptr)
    {
        // After a successful fdopen the stream owns the descriptor and fclose closes it; when
        // fdopen fails it must be closed here.
        if (descriptor >= 0)
            close(descriptor);
        log("Crypto: cannot open %s to digest it", path);
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    // Failures collect in ok instead of returning, so that fclose below is still reached.
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1;
    unsigned char block[1024];
    size_t read = 0;
    while (ok && (read = std::fread(block, 1, sizeof block, file)) > 0)
        ok = EVP_DigestUpdate(context.get(), block, read) == 1;
    // A zero from fread means either end of file or an error; ferror tells them apart and has to
    // be asked before fclose. Without it a partly read file would yield a digest.
    ok = ok && !std::ferror(file);
    std::fclose(file);
    unsigned char digest[kMD5Length];
    unsigned int size = 0;
    if (!ok || EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        return std::nullopt;
    return hexDigest(digest);
}

std::string Crypto::hexDigest(const unsigned char digest[kMD5Length])
{
    static const char kHex[] = "0123456789abcdef";
    std::string text(kMD5Length * 2, '0');
    for (int i = 0; i < kMD5Length; ++i)
    {
        // The high half of the byte comes first: 0x3a becomes "3a".
        text[i * 2] = kHex[digest[i] >> 4];
        text[i * 2 + 1] = kHex[digest[i] & 15];
    }
    return text;
}

} // namespace extra
} // namespace kite
