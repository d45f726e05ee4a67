/*
 * Encodes bytes as base64 in groups of three, with a vector overload that forwards to the pointer
 * version; empty input gives an empty string.
 */
#pragma once

#include <string>
#include <vector>

namespace kite::test {

// Standard base64 text of the bytes, padded with "=", for fixtures of formats that embed it.
inline std::string base64Text(const unsigned char* bytes, size_t length)
{
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < length; i += 3)
    {
        // Missing bytes count as zero, so the single byte 0x4D makes 0x4D0000, whose top two
        // six-bit groups are 19 and 16: "TQ==".
        const unsigned chunk = unsigned(bytes[i]) << 16
                               | (i + 1 < length ? unsigned(bytes[i + 1]) << 8 : 0)
                               | (i + 2 < length ? unsigned(bytes[i + 2]) : 0);
        text += alphabet[chunk >> 18 & 63];
        text += alphabet[chunk >> 12 & 63];
        text += i + 1 < length ? alphabet[chunk >> 6 & 63] : '=';
        text += i + 2 < length ? alphabet[chunk & 63] : '=';
    }
    return text;
}

inline std::string base64Text(const std::vector<unsigned char>& bytes)
{
    return base64Text(bytes.data(), bytes.size());
}

} // namespace kite::test
