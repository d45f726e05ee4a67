/*
 * Turns base64 text back into bytes. The four-argument form decodes in one pass: it looks bytes up
 * in a 256-entry table and packs four digits at a time into three bytes. The three-argument form
 * allocates the output, calls the first and hands the block to the caller; an error reported by
 * the first becomes a freed block and length 0 in the second.
 */
#include "kite/runtime/Base64.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace kite {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int notADigit = -1;

// Value of each byte as a base64 digit, or notADigit.
const std::array<int, 256>& digitValues()
{
    // Built once, on the first call; the language makes the initialisation of a local static
    // thread-safe.
    static const std::array<int, 256> table = [] {
        std::array<int, 256> values;
        values.fill(notADigit);
        for (int i = 0; i < 64; ++i)
        {
            values[static_cast<unsigned char>(alphabet[i])] = i;
        }
        return values;
    }();
    return table;
}

} // namespace

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out,
                 unsigned int* outLength)
{
    const std::array<int, 256>& values = digitValues();
    unsigned int written = 0;
    unsigned int accumulator = 0;
    int digitsInGroup = 0;
    bool sawPadding = false;
    int errors = 0;

    for (unsigned int i = 0; i < inLength; ++i)
    {
        if (in[i] == '=')
        {
            sawPadding = true;
            break;
        }
        const int value = values[in[i]];
        if (value == notADigit)
        {
            continue;
        }
        // Digits enter at the low 6 bits and move up as later ones arrive. "TWFu" has the digits
        // 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man".
        accumulator |= static_cast<unsigned int>(value);
        if (++digitsInGroup == 4)
        {
            out[written++] = static_cast<unsigned char>(accumulator >> 16);
            out[written++] = static_cast<unsigned char>(accumulator >> 8);
            out[written++] = static_cast<unsigned char>(accumulator);
            accumulator = 0;
            digitsInGroup = 0;
        }
        else
        {
            accumulator <<= 6;
        }
    }

    // A padded final group; without "=" an unfinished group is dropped.
    if (sawPadding)
    {
        switch (digitsInGroup)
        {
        case 1:
            std::fprintf(stderr, "base64Decode: encoding incomplete: at least 2 bits missing");
            errors = 1;
            break;
        case 2:
            // Two digits hold 12 bits, now at bits 6-17: the byte is their top 8 bits.
            out[written++] = static_cast<unsigned char>(accumulator >> 10);
            break;
        case 3:
            // Three digits hold 18 bits, now at bits 6-23, so both bytes sit where a full group
            // has its first two: "TWE=" gives "Ma".
            out[written++] = static_cast<unsigned char>(accumulator >> 16);
            out[written++] = static_cast<unsigned char>(accumulator >> 8);
            break;
        default:
            break;
        }
    }
    *outLength = written;
    return errors;
}

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out)
{
    // The extra byte keeps the request above zero for empty input, so a null result means that the
    // allocation failed. Eight characters ask for 7 bytes and decode to at most 6.
    const size_t capacity = static_cast<size_t>(inLength) * 3 / 4 + 1;
    *out = static_cast<unsigned char*>(std::malloc(capacity));
    if (*out == nullptr)
    {
        return 0;
    }
    unsigned int outLength = 0;
    if (base64Decode(in, inLength, *out, &outLength) > 0)
    {
        std::printf("Base64Utils: error decoding");
        std::free(*out);
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(outLength);
}

} // namespace kite
