#include "kite/network/Utf8Checker.h"

#include <cstdint>
#include <cstring>

namespace kite::network {

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

} // namespace

bool Utf8Checker::take(const char* bytes, size_t size)
{
    const auto* next = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const end = next + size;
    while (!_broken && next != end)
    {
        if (_owed == 0)
        {
            for (uint64_t eight = 0; end - next >= 8; next += 8)
            {
                std::memcpy(&eight, next, 8);
                if ((eight & kHighBits) != 0)
                    break;
            }
            if (next == end)
                break;
            const unsigned char lead = *next++;
            if (lead < 0x80)
                continue;
            // 0xC0 and 0xC1 could only start an overlong form, and past 0xF4 lies no character.
            _broken = lead < 0xC2 || lead > 0xF4;
            _owed = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
            // The second byte keeps out the overlong forms (after 0xE0, 0xF0), the surrogates
            // (after 0xED) and what lies past U+10FFFF (after 0xF4).
            _lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
            _highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
            continue;
        }
        const unsigned char continuation = *next++;
        _broken = continuation < _lowest || continuation > _highest;
        _lowest = 0x80;
        _highest = 0xBF;
        --_owed;
    }
    return !_broken;
}

bool Utf8Checker::finish()
{
    const bool whole = !_broken && _owed == 0;
    restart();
    return whole;
}

void Utf8Checker::restart()
{
    *this = Utf8Checker();
}

bool Utf8Checker::isText(const char* bytes, size_t size)
{
    Utf8Checker checker;
    return checker.take(bytes, size) && checker.finish();
}

} // namespace kite::network
