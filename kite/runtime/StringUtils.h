#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace kite {

// Text helpers: conversions between the UTF-8 the engine stores and the UTF-16 units that text
// layout works in, and the character tests layout needs. All conversions are strict.
namespace StringUtils {

// The most characters a formatted text keeps; longer output is cut at this length.
constexpr size_t kMaxFormattedLength = 102399;

// printf-style formatting into a string, cut at kMaxFormattedLength characters. Empty when the
// working buffer cannot be allocated.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for an argument list the caller started (and ends).
std::string formatWithArgs(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// The va_list form that tells a failed allocation apart from an empty result: false and the
// output untouched when the working buffer cannot be allocated.
bool formatInto(std::string& output, const char* format, va_list args)
    __attribute__((format(printf, 2, 0)));

// Converts UTF-8 into a caller's buffer of units of the given width (1, 2 or 4 bytes), which
// must hold one unit per source byte. On success the output cursor is advanced past the written
// units; on failure errorPosition points at the sequence that stopped the conversion. Other widths
// do nothing and succeed.
bool utfConvertUTF8ToUTF16(int unitWidth, const std::string& source, char*& output,
                           const char*& errorPosition);
// UTF-16 to UTF-8, honouring a leading byte-order mark (a swapped one swaps the whole text). On
// failure the output is emptied. An empty source leaves the output untouched.
bool utfConvertUTF16ToUTF8(const std::u16string& source, std::string& output);

// On failure the output is left unchanged.
bool UTF8ToUTF16(const std::string& utf8, std::u16string& out);
// On failure the output is left empty.
bool UTF16ToUTF8(const std::u16string& utf16, std::string& out);

// Code points up to the first NUL; 0 for text that is not legal UTF-8.
int getCharacterCountInUTF8String(const std::string& utf8);

bool isUnicodeSpace(char16_t ch);
bool isCJKUnicode(char16_t ch);

// Erases the trailing run of Unicode spaces; leading spaces stay.
void trimUTF16Vector(std::vector<char16_t>& str);
// Index of the last unit different from ch, or -1.
int getIndexOfLastNotChar16(const std::vector<char16_t>& str, char16_t ch);

} // namespace StringUtils
} // namespace kite
