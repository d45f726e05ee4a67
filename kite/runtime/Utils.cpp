/*
 * Small numeric helpers: rounding a size up to a power of two, parsing numbers independently of
 * the locale, and reading the wall clock. The parser cuts and reads a bounded local copy, so the
 * caller's text is not modified.
 */
#include "kite/runtime/Utils.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <sys/time.h>

namespace kite {

int nextPowerOfTwo(int x)
{
    if (x <= 0)
    {
        return 0;
    }
    // Unsigned arithmetic keeps the overflow of inputs above 2^30 well defined.
    uint32_t v = static_cast<uint32_t>(x) - 1;
    // The shifts copy the highest set bit into every lower one. For 5, v starts as 4 (100), fills
    // to 7 (111) and the final + 1 gives 8; the earlier - 1 is what keeps 8 at 8.
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

namespace utils {

namespace {

// Numbers in data files always use "." whatever locale the process runs in.
locale_t classicNumericLocale()
{
    // Created on first use and kept for the life of the process.
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return locale;
}

} // namespace

double atof(const char* text)
{
    if (text == nullptr)
    {
        return 0.0;
    }
    constexpr size_t bufferSize = 256;
    constexpr size_t keptDecimals = 7;
    char buffer[bufferSize];
    std::strncpy(buffer, text, bufferSize - 1);
    // strncpy writes no terminator when the text fills all 255 characters.
    buffer[bufferSize - 1] = '\0';

    if (const char* point = std::strchr(buffer, '.'))
    {
        const size_t position = static_cast<size_t>(point - buffer);
        if (position + keptDecimals + 1 < bufferSize)
        {
            // For "1.23456789" the point is at 1, so index 9 is cut and "1.2345678" is parsed.
            buffer[position + keptDecimals + 1] = '\0';
        }
    }
    return strtod_l(buffer, nullptr, classicNumericLocale());
}

double gettime()
{
    timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
}

} // namespace utils
} // namespace kite
