/*
 * Turns attribute texts into bools, ints and floats; parsing mostly goes to CsbNodeReader, and the
 * narrowing casts are bounded here.
 */
#include "kite/editor-support/studio/XmlValue.h"

#include "kite/editor-support/studio/CsbNodeReader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace studio {

bool XmlValue::isTrue(const char* text)
{
    return text && std::strcmp(text, "True") == 0;
}

int XmlValue::toInt(const char* text)
{
    return CsbNodeReader::toInt(text);
}

int XmlValue::toTruncatedInt(const char* text)
{
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, 10); // saturates at the 64-bit range
    // Keeps the low 32 bits: 4294967297 gives 1 and 4294967295 gives -1.
    return static_cast<int>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
}

float XmlValue::toFloat(const char* text)
{
    return CsbNodeReader::toFloat(text);
}

int XmlValue::toFloatTruncatedToInt(const char* text)
{
    const double value = toFloat(text);
    // NaN would fail both range tests below, and casting it to int is undefined.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace studio
