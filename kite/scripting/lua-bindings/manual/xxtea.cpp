/*
 * Enciphers and deciphers byte buffers as one block of 32-bit words. Encryption packs the bytes,
 * adds their count as a last word, mixes the block and unpacks it whole; decryption goes the same
 * way with the mixing undone, then uses the recovered count to cut the padding and to refuse a
 * result that cannot be right. The mixing works on a copy, so the caller's input stays unchanged.
 */
#include "kite/scripting/lua-bindings/manual/xxtea.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace kite {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr uint32_t kKeyBytes = 16;

using Words = std::vector<uint32_t>;

// The amount a word changes by, from its neighbours y and z, the round's sum and one key word.
// Since e is 0 to 3, the index (p & 3) ^ e stays within the four key words.
uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const uint32_t* key)
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

uint32_t rounds(uint32_t n)
{
    // Short blocks get more rounds: 2 words give 6 + 26 = 32, 53 or more give 6. Both callers
    // return early for n < 2, so n is not 0 here.
    return 6 + 52 / n;
}

void xxtea_encrypt_key16(Words& v, const uint32_t* key)
{
    const uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2)
        return;
    uint32_t z = v[n - 1];
    uint32_t sum = 0;
    for (uint32_t round = rounds(n); round > 0; --round)
    {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        for (uint32_t p = 0; p < n; ++p)
        {
            const uint32_t y = v[(p + 1) % n];
            // z takes the new value, so the next word mixes with its already changed left
            // neighbour; decryption has to undo the words in the reverse order.
            z = v[p] += mix(sum, y, z, p, e, key);
        }
    }
}

void xxtea_decrypt_key16(Words& v, const uint32_t* key)
{
    const uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2)
        return;
    uint32_t y = v[0];
    // The sum of the last encryption round, modulo 2^32. Taking kDelta off once per round brings
    // it to exactly 0 after rounds(n) rounds.
    uint32_t sum = rounds(n) * kDelta;
    while (sum != 0)
    {
        const uint32_t e = (sum >> 2) & 3;
        for (uint32_t p = n; p-- > 0;)
        {
            const uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mix(sum, y, z, p, e, key);
        }
        sum -= kDelta;
    }
}

// Little-endian packing; a last partial word is zero-filled. With withLength the byte count
// follows as one more word.
Words xxtea_bytes_to_words(const unsigned char* data, uint32_t length, bool withLength)
{
    // 5 bytes with the length make 2 + 1 words. The widening to size_t keeps length + 3 from
    // wrapping near the 32-bit limit.
    Words words((static_cast<size_t>(length) + 3) / 4 + (withLength ? 1 : 0), 0);
    for (uint32_t i = 0; i < length; ++i)
        words[i / 4] |= static_cast<uint32_t>(data[i]) << (8 * (i % 4));
    if (withLength)
        words.back() = length;
    return words;
}

// Unpacks into a malloc'd buffer with a zero terminator. With withLength the last word names how
// many bytes are real; it must lie within the last data word, else the result is null.
unsigned char* xxtea_words_to_bytes(const Words& words, bool withLength, uint32_t* resultLength)
{
    const uint32_t total = static_cast<uint32_t>(words.size()) * 4;
    uint32_t length = total;
    if (withLength)
    {
        if (words.empty())
            return nullptr;
        // With three words total is 12, so lengths 5 to 8 pass: those that end in the second data
        // word.
        length = words.back();
        // Unsigned on purpose: with a single word total - 7 wraps around and nothing passes.
        if (length < total - 7 || length > total - 4)
            return nullptr;
    }
    auto* bytes = static_cast<unsigned char*>(std::malloc(length + 1));
    for (uint32_t i = 0; i < length; ++i)
        bytes[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    bytes[length] = 0;
    *resultLength = length;
    return bytes;
}

Words keyWords(const unsigned char* key, uint32_t keyLength)
{
    unsigned char sized[kKeyBytes] = {};
    if (key != nullptr)
        std::memcpy(sized, key, keyLength < kKeyBytes ? keyLength : kKeyBytes);
    return xxtea_bytes_to_words(sized, kKeyBytes, false);
}

} // namespace

unsigned char* xxtea_encrypt(const unsigned char* data, uint32_t dataLength,
                             const unsigned char* key, uint32_t keyLength, uint32_t* resultLength)
{
    *resultLength = 0;
    Words block = xxtea_bytes_to_words(data, dataLength, true);
    // The temporary key words live until the end of this statement, so the pointer holds for the
    // whole call.
    xxtea_encrypt_key16(block, keyWords(key, keyLength).data());
    return xxtea_words_to_bytes(block, false, resultLength);
}

unsigned char* xxtea_decrypt(const unsigned char* data, uint32_t dataLength,
                             const unsigned char* key, uint32_t keyLength, uint32_t* resultLength)
{
    *resultLength = 0;
    if (dataLength == 0)
        return nullptr;
    Words block = xxtea_bytes_to_words(data, dataLength, false);
    xxtea_decrypt_key16(block, keyWords(key, keyLength).data());
    return xxtea_words_to_bytes(block, true, resultLength);
}

} // namespace kite
