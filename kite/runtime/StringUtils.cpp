/*
 * Formats text and converts strictly between UTF-8 and UTF-16. UTF8ToUTF16 allocates a buffer for
 * the worst case and passes a cursor to utfConvertUTF8ToUTF16, which picks a converter by unit
 * width; the cursor moves only on success. The other direction normalises the byte order, converts
 * into an oversized string and cuts it to length. The space and CJK tests look at single UTF-16
 * units, and trimming builds on the space test.
 */
#include "kite/runtime/StringUtils.h"

#include "kite/runtime/ConvertUTF.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kite {
namespace StringUtils {

namespace {

constexpr char16_t byteOrderMark = 0xFEFF;
constexpr char16_t swappedByteOrderMark = 0xFFFE;

// Runs one strict converter from the source bytes into a buffer of Unit, advancing output on
// success and reporting where it stopped otherwise.
template <typename Unit, typename Converter>
bool convertUTF8Into(const std::string& source, char*& output, const char*& errorPosition,
                     Converter convert)
{
    const UTF8* cursor = reinterpret_cast<const UTF8*>(source.data());
    const UTF8* end = cursor + source.size();
    Unit* target = reinterpret_cast<Unit*>(output);
    // The buffer holds one unit per source byte, and no sequence yields more units than bytes.
    Unit* targetEnd = target + source.size();
    // The converter moves cursor as it reads, so on failure it marks the offending sequence;
    // output keeps its old value because only target was advanced.
    if (convert(&cursor, end, &target, targetEnd, strictConversion) != conversionOK)
    {
        errorPosition = reinterpret_cast<const char*>(cursor);
        return false;
    }
    output = reinterpret_cast<char*>(target);
    return true;
}

} // namespace

bool formatInto(std::string& output, const char* format, va_list args)
{
    // A fixed working buffer rather than a measuring pass: callers rely on the cut at the limit.
    char* buffer = static_cast<char*>(std::malloc(kMaxFormattedLength + 1));
    if (!buffer)
        return false;
    const int written = std::vsnprintf(buffer, kMaxFormattedLength + 1, format, args);
    // vsnprintf returns the uncut length, so 200000 must be capped at 102399 or assign would read
    // past the buffer; a negative result signals an error and gives an empty text.
    output.assign(buffer, written < 0 ? 0 : std::min(size_t(written), kMaxFormattedLength));
    std::free(buffer);
    return true;
}

std::string formatWithArgs(const char* format, va_list args)
{
    std::string text;
    // The result can be ignored: a failed allocation leaves text as it was, empty.
    formatInto(text, format, args);
    return text;
}

std::string format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatWithArgs(format, args);
    va_end(args);
    return text;
}

bool utfConvertUTF8ToUTF16(int unitWidth, const std::string& source, char*& output,
                           const char*& errorPosition)
{
    switch (unitWidth)
    {
    case 1:
    {
        const UTF8* cursor = reinterpret_cast<const UTF8*>(source.data());
        if (!isLegalUTF8Range(&cursor, cursor + source.size()))
        {
            errorPosition = reinterpret_cast<const char*>(cursor);
            return false;
        }
        // Copied only after the whole source passed, so a failure writes nothing to the caller's
        // buffer.
        std::memcpy(output, source.data(), source.size());
        output += source.size();
        return true;
    }
    case 2:
        return convertUTF8Into<UTF16>(source, output, errorPosition, convertUTF8toUTF16Range);
    case 4:
        return convertUTF8Into<UTF32>(source, output, errorPosition, convertUTF8toUTF32Range);
    default:
        return true;
    }
}

bool utfConvertUTF16ToUTF8(const std::u16string& source, std::string& output)
{
    if (source.empty())
    {
        return true;
    }
    std::u16string swapped;
    const std::u16string* text = &source;
    if (source[0] == swappedByteOrderMark)
    {
        swapped = source;
        for (char16_t& unit : swapped)
        {
            // Swaps the two bytes: 0xFFFE becomes 0xFEFF, which the mark test below then skips.
            // The cast drops the bits that the shift pushed above 16.
            unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
        }
        text = &swapped;
    }
    const UTF16* cursor = text->data();
    const UTF16* end = cursor + text->size();
    if (*cursor == byteOrderMark)
    {
        ++cursor;
    }

    // A UTF-16 unit needs at most three UTF-8 bytes, so the result fits; a single unit 0x00E9 gets
    // 5 bytes of room and the resize after conversion keeps 2.
    output.resize(source.size() * 4 + 1);
    UTF8* targetStart = reinterpret_cast<UTF8*>(&output[0]);
    UTF8* target = targetStart;
    if (convertUTF16toUTF8Range(&cursor, end, &target, targetStart + output.size(),
                                strictConversion)
        != conversionOK)
    {
        output.clear();
        return false;
    }
    output.resize(static_cast<size_t>(target - targetStart));
    return true;
}

bool UTF8ToUTF16(const std::string& utf8, std::u16string& out)
{
    if (utf8.empty())
    {
        out.clear();
        return true;
    }
    std::u16string buffer(utf8.size() + 1, u'\0');
    char* cursor = reinterpret_cast<char*>(&buffer[0]);
    const char* errorPosition = nullptr;
    if (!utfConvertUTF8ToUTF16(2, utf8, cursor, errorPosition))
    {
        return false;
    }
    // A NUL in the input ends the result there.
    out.assign(buffer.c_str());
    return true;
}

bool UTF16ToUTF8(const std::u16string& utf16, std::string& out)
{
    // utfConvertUTF16ToUTF8 leaves its output alone for an empty source, so old text has to be
    // cleared here.
    if (utf16.empty())
    {
        out.clear();
        return true;
    }
    return utfConvertUTF16ToUTF8(utf16, out);
}

int getCharacterCountInUTF8String(const std::string& utf8)
{
    return getUTF8StringLength(reinterpret_cast<const UTF8*>(utf8.c_str()));
}

bool isUnicodeSpace(char16_t ch)
{
    return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0
           || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029
           || ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

// Surrogate units lie outside these ranges, so an ideograph stored as a surrogate pair gives false
// for both halves.
bool isCJKUnicode(char16_t ch)
{
    return (ch >= 0x2E80 && ch <= 0x2FDF) || (ch >= 0x2FF0 && ch <= 0x30FF)
           || (ch >= 0x3100 && ch <= 0x31BF) || (ch >= 0x31C0 && ch <= 0x4DFF)
           || (ch >= 0x4E00 && ch <= 0x9FBF) || (ch >= 0xAC00 && ch <= 0xD7AF)
           || (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F);
}

void trimUTF16Vector(std::vector<char16_t>& str)
{
    auto keptEnd = str.end();
    // The begin test comes first, so an empty or all-space vector is not read before its start.
    while (keptEnd != str.begin() && isUnicodeSpace(*(keptEnd - 1)))
    {
        --keptEnd;
    }
    str.erase(keptEnd, str.end());
}

int getIndexOfLastNotChar16(const std::vector<char16_t>& str, char16_t ch)
{
    // The cast comes before the subtraction, so an empty vector starts at -1 and skips the loop
    // instead of wrapping around.
    for (int i = static_cast<int>(str.size()) - 1; i >= 0; --i)
    {
        if (str[static_cast<size_t>(i)] != ch)
        {
            return i;
        }
    }
    return -1;
}

} // namespace StringUtils
} // namespace kite
