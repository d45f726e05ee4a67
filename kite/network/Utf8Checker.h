#pragma once

#include <cstddef>

namespace kite::network {

// Checks that text arriving in pieces is UTF-8 as RFC 3629 has it (no overlong form, no surrogate,
// nothing past U+10FFFF), a character split between two pieces included. Runs of ASCII are checked
// eight bytes at a time: most of what a server sends is ASCII, and every byte of it passes here.
class Utf8Checker
{
public:
    // Whether the text so far is UTF-8, `bytes` included; once false, false until restart().
    bool take(const char* bytes, size_t size);
    // Whether the text is UTF-8 and ends with a whole character; the next text starts afresh.
    bool finish();
    void restart();

    // Whether `bytes` are UTF-8 text, whole.
    static bool isText(const char* bytes, size_t size);

private:
    // Continuation bytes the character under way still needs, and the range of the next one.
    unsigned _owed = 0;
    unsigned char _lowest = 0x80;
    unsigned char _highest = 0xBF;
    bool _broken = false;
};

} // namespace kite::network
