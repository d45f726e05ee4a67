#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kite {
namespace extra {

// AES-256, base64 and MD5 over byte buffers, for games that talk to servers which expect them.
// AES runs in ECB mode with PKCS#7 padding and no initialisation vector, which is what those
// servers speak: it hides nothing that repeats and is not fit for secrets.
class Crypto
{
public:
    static constexpr int kAES256KeyLength = 32;
    static constexpr int kMD5Length = 16;

    static int getAES256KeyLength() { return kAES256KeyLength; }

    // Encrypts or decrypts inputLength bytes into output. The key is its first 32 bytes, a shorter
    // one padded with zero bytes. Returns the result's length, the rest of the output buffer
    // zero-filled; 0 when the cipher fails (a wrong key or damaged data fail the padding check on
    // decryption) or the result and one more byte do not fit outputBufferLength.
    static int cryptAES256(bool isDecrypt, const unsigned char* input, int inputLength,
                           unsigned char* output, int outputBufferLength, const unsigned char* key,
                           int keyLength);

    // The buffer the base64 text of inputLength bytes needs, its terminating zero byte included.
    static int encodedBase64Size(int inputLength) { return (inputLength + 2) / 3 * 4 + 1; }

    // Writes the base64 text of the input (standard alphabet, "=" padding) and a zero byte.
    // Returns the text's length plus one; 0, writing nothing, when the buffer is too small.
    static int encodeBase64(const unsigned char* input, int inputLength, char* output,
                            int outputBufferLength);

    // Decodes the characters of the zero-terminated text before the first one outside the base64
    // alphabet ("=" and line breaks end it too); a last group of 2 or 3 characters gives 1 or 2
    // bytes. Empty when nothing decodes.
    static std::string decodeBase64(const char* text);

    // The digest of every byte of the data, zero bytes included.
    static void MD5(const void* data, size_t length, unsigned char digest[kMD5Length]);

    // The digest of the file at the path as given (not through the search paths); none when it
    // cannot be opened.
    static std::optional<std::string> MD5File(const char* path);

    // 32 lower-case hex digits.
    static std::string hexDigest(const unsigned char digest[kMD5Length]);
};

} // namespace extra
} // namespace kite
