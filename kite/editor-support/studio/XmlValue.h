#pragma once

namespace studio {

// Attribute texts of editor XML as the option readers read them. Texts come from outside, so every
// conversion is defined for any text, null included: numbers beyond their type saturate instead of
// overflowing.
class XmlValue
{
public:
    // Only the exact text "True" is true ("true", "TRUE" and "1" are not).
    static bool isTrue(const char* text);
    // Leading decimal integer as atoi reads it, held to the int range; 0 for no number.
    static int toInt(const char* text);
    // As atol reads it on a 64-bit system, held to that range, then cut to its low 32 bits: how the
    // editor's action tags are stored.
    static int toTruncatedInt(const char* text);
    // Leading decimal number, independent of the process locale; 0 for no number.
    static float toFloat(const char* text);
    // toFloat truncated toward zero, held to the int range; NaN gives 0.
    static int toFloatTruncatedToInt(const char* text);
};

} // namespace studio
