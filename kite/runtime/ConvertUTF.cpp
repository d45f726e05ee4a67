/*
 * Converts between UTF-8, UTF-16 and UTF-32 and checks and counts UTF-8 text. The converters work
 * on local cursors and store them back at the end, on success and failure alike, so a caller can
 * see how far they got and resume there. The two decoders from UTF-8 share one template and differ
 * only in the encoder that writes the code point. Sequences are measured by their first byte, then
 * checked for length and legality before they are decoded or counted.
 */
#include "kite/runtime/ConvertUTF.h"

#include <cstring>

namespace kite {

namespace {

constexpr UTF32 replacementChar = 0xFFFD;
constexpr UTF32 maxBmp = 0xFFFF;
constexpr UTF32 maxLegalUtf32 = 0x10FFFF;
constexpr UTF32 highSurrogateStart = 0xD800;
constexpr UTF32 highSurrogateEnd = 0xDBFF;
constexpr UTF32 lowSurrogateStart = 0xDC00;
constexpr UTF32 lowSurrogateEnd = 0xDFFF;
constexpr int halfShift = 10;
constexpr UTF32 halfBase = 0x10000;
constexpr UTF32 halfMask = 0x3FF;

// Number of continuation bytes announced by a first byte.
int trailingBytesForUTF8(UTF8 firstByte)
{
    // This includes the continuation bytes 0x80 to 0xBF, which cannot start a sequence; they count
    // as one byte long here and isLegalUTF8 rejects them.
    if (firstByte < 0xC0)
    {
        return 0;
    }
    if (firstByte < 0xE0)
    {
        return 1;
    }
    if (firstByte < 0xF0)
    {
        return 2;
    }
    if (firstByte < 0xF8)
    {
        return 3;
    }
    // These give lengths of 5 and 6, which isLegalUTF8 refuses, so decodeSequence is not reached
    // with them.
    return firstByte < 0xFC ? 4 : 5;
}

// Removes the length marks that decoding adds into the accumulated value, by continuation count.
constexpr UTF32 offsetsFromUTF8[6] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                      0x03C82080UL, 0xFA082080UL, 0x82082080UL};

// First-byte marks by encoded length.
constexpr UTF8 firstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

// Reads one sequence of extraBytes continuation bytes (already checked legal) and advances.
UTF32 decodeSequence(const UTF8*& source, int extraBytes)
{
    // The marker bits are summed in along with the payload and taken off once at the end. For C3
    // A9: 0xC3 shifted by 6 is 0x30C0, plus 0xA9 is 0x3169, minus 0x3080 is 0xE9.
    UTF32 ch = 0;
    for (int i = 0; i < extraBytes; ++i)
    {
        ch += *source++;
        ch <<= 6;
    }
    ch += *source++;
    return ch - offsetsFromUTF8[extraBytes];
}

// The checks shared by the UTF-8 decoders: the sequence at source must lie inside the input and
// be legal.
ConversionResult checkSequence(const UTF8* source, const UTF8* sourceEnd, int& extraBytes)
{
    extraBytes = trailingBytesForUTF8(*source);
    // extraBytes leaves out the first byte, so equality already means one byte too few. This test
    // must precede the legality check, which reads the whole sequence.
    if (extraBytes >= sourceEnd - source)
    {
        return sourceExhausted;
    }
    if (!isLegalUTF8(source, extraBytes + 1))
    {
        return sourceIllegal;
    }
    return conversionOK;
}

} // namespace

// Strict mode stops at an unpaired surrogate. Lenient mode lets it through, and it is then encoded
// like any other three-byte value, which yields bytes that isLegalUTF8 rejects.
ConversionResult convertUTF16toUTF8Range(const UTF16** sourceStart, const UTF16* sourceEnd,
                                         UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF16* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd)
    {
        // Remembered because a character may take two units: when the output is full, the cursor
        // must return to the first of them.
        const UTF16* characterStart = source;
        UTF32 ch = *source++;
        if (ch >= highSurrogateStart && ch <= highSurrogateEnd)
        {
            if (source >= sourceEnd)
            {
                // Leaves the high surrogate unread, so a caller feeding text in pieces can present
                // it again together with its other half.
                --source;
                result = sourceExhausted;
                break;
            }
            const UTF32 ch2 = *source;
            if (ch2 >= lowSurrogateStart && ch2 <= lowSurrogateEnd)
            {
                // Each half carries 10 bits above the base 0x10000: D83D DE00 gives 0xF400 + 0x200
                // + 0x10000 = 0x1F600.
                ch =
                    ((ch - highSurrogateStart) << halfShift) + (ch2 - lowSurrogateStart) + halfBase;
                ++source;
            }
            else if (flags == strictConversion)
            {
                // Only the high surrogate has been consumed so far, so one step back puts the
                // cursor on it.
                --source;
                result = sourceIllegal;
                break;
            }
        }
        else if (flags == strictConversion && ch >= lowSurrogateStart && ch <= lowSurrogateEnd)
        {
            --source;
            result = sourceIllegal;
            break;
        }

        int bytesToWrite;
        if (ch < 0x80)
        {
            bytesToWrite = 1;
        }
        else if (ch < 0x800)
        {
            bytesToWrite = 2;
        }
        else if (ch < 0x10000)
        {
            bytesToWrite = 3;
        }
        else if (ch <= maxLegalUtf32)
        {
            bytesToWrite = 4;
        }
        else
        {
            bytesToWrite = 3;
            ch = replacementChar;
        }

        // Checked before anything is written, so the output does not end in a partial sequence.
        if (bytesToWrite > targetEnd - target)
        {
            source = characterStart;
            result = targetExhausted;
            break;
        }
        // The bytes are filled in from last to first, since the low 6 bits belong to the last one.
        // For U+00E9 in two bytes, the last is 0xA9; the remaining 3 joined with the mark 0xC0
        // gives 0xC3.
        target += bytesToWrite;
        UTF8* cursor = target;
        for (int i = bytesToWrite; i > 1; --i)
        {
            *--cursor = static_cast<UTF8>((ch | 0x80) & 0xBF);
            ch >>= 6;
        }
        *--cursor = static_cast<UTF8>(ch | firstByteMark[bytesToWrite]);
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

namespace {

// The UTF-8 decoder shared by the converters to UTF-16 and UTF-32; `Encoder::put` writes one code
// point as the target's units and says false when they do not fit. Legal UTF-8 holds neither
// surrogates nor values above U+10FFFF, so every decoded code point encodes as it is and the
// conversion flags change nothing here.
template <typename Encoder, typename Unit>
ConversionResult convertFromUTF8(const UTF8** sourceStart, const UTF8* sourceEnd,
                                 Unit** targetStart, Unit* targetEnd)
{
    ConversionResult result = conversionOK;
    const UTF8* source = *sourceStart;
    Unit* target = *targetStart;
    while (source < sourceEnd)
    {
        int extraBytes = 0;
        result = checkSequence(source, sourceEnd, extraBytes);
        if (result != conversionOK)
        {
            break;
        }
        // decodeSequence moves source past the sequence, so its start is kept for the case where
        // the encoder finds no room.
        const UTF8* sequenceStart = source;
        const UTF32 ch = decodeSequence(source, extraBytes);
        if (!Encoder::put(ch, target, targetEnd))
        {
            source = sequenceStart;
            result = targetExhausted;
            break;
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

// Writes one unit up to U+FFFF and a surrogate pair above it, or nothing at all when the room is
// too small.
struct UTF16Encoder
{
    static bool put(UTF32 ch, UTF16*& target, const UTF16* targetEnd)
    {
        if (ch <= maxBmp)
        {
            if (target >= targetEnd)
            {
                return false;
            }
            *target++ = static_cast<UTF16>(ch);
            return true;
        }
        // A pair needs two free units; with just one left, neither half is written.
        if (target + 1 >= targetEnd)
        {
            return false;
        }
        // Subtracting the base leaves 20 bits, split into two tens: 0x1F600 gives 0xF600, whose
        // halves 0x3D and 0x200 become D83D and DE00.
        const UTF32 offset = ch - halfBase;
        *target++ = static_cast<UTF16>((offset >> halfShift) + highSurrogateStart);
        *target++ = static_cast<UTF16>((offset & halfMask) + lowSurrogateStart);
        return true;
    }
};

struct UTF32Encoder
{
    static bool put(UTF32 ch, UTF32*& target, const UTF32* targetEnd)
    {
        if (target >= targetEnd)
        {
            return false;
        }
        *target++ = ch;
        return true;
    }
};

} // namespace

ConversionResult convertUTF8toUTF16Range(const UTF8** sourceStart, const UTF8* sourceEnd,
                                         UTF16** targetStart, UTF16* targetEnd, ConversionFlags)
{
    return convertFromUTF8<UTF16Encoder>(sourceStart, sourceEnd, targetStart, targetEnd);
}

ConversionResult convertUTF8toUTF32Range(const UTF8** sourceStart, const UTF8* sourceEnd,
                                         UTF32** targetStart, UTF32* targetEnd, ConversionFlags)
{
    return convertFromUTF8<UTF32Encoder>(sourceStart, sourceEnd, targetStart, targetEnd);
}

// Expects length to be the one announced by the first byte, as the callers here compute it, and
// that many bytes to be readable. It does not compare the two itself.
bool isLegalUTF8(const UTF8* source, int length)
{
    if (length < 1 || length > 4)
    {
        return false;
    }
    // Continuation bytes after the second one.
    for (int i = length - 1; i >= 2; --i)
    {
        if (source[i] < 0x80 || source[i] > 0xBF)
        {
            return false;
        }
    }
    const UTF8 first = source[0];
    if (length >= 2)
    {
        const UTF8 second = source[1];
        if (second > 0xBF)
        {
            return false;
        }
        // Some first bytes narrow the range of the second; the others accept 0x80 to 0xBF.
        switch (first)
        {
        case 0xE0:
            // A lower second byte would be an overlong form of a value below U+0800.
            if (second < 0xA0)
            {
                return false;
            }
            break;
        case 0xED:
            // From ED A0 on, the sequence would encode a surrogate, U+D800 to U+DFFF.
            if (second > 0x9F)
            {
                return false;
            }
            break;
        case 0xF0:
            // A lower second byte would be an overlong form of a value below U+10000.
            if (second < 0x90)
            {
                return false;
            }
            break;
        case 0xF4:
            // F4 8F BF BF is U+10FFFF, the last code point.
            if (second > 0x8F)
            {
                return false;
            }
            break;
        default:
            if (second < 0x80)
            {
                return false;
            }
            break;
        }
    }
    // 0x80 to 0xBF are continuation bytes, and C0 and C1 could only start overlong forms of ASCII.
    if (first >= 0x80 && first < 0xC2)
    {
        return false;
    }
    return first <= 0xF4;
}

bool isLegalUTF8Range(const UTF8** source, const UTF8* sourceEnd)
{
    while (*source != sourceEnd)
    {
        const int length = trailingBytesForUTF8(**source) + 1;
        // The length test comes first so that isLegalUTF8 does not read past sourceEnd.
        if (length > sourceEnd - *source || !isLegalUTF8(*source, length))
        {
            return false;
        }
        *source += length;
    }
    return true;
}

// An empty string also gives 0, so the result alone does not tell it from illegal text. The
// pointer must not be null, as strlen reads it.
int getUTF8StringLength(const UTF8* utf8)
{
    const UTF8* cursor = utf8;
    const UTF8* end = utf8 + std::strlen(reinterpret_cast<const char*>(utf8));
    int count = 0;
    while (cursor < end)
    {
        const int length = trailingBytesForUTF8(*cursor) + 1;
        if (length > end - cursor || !isLegalUTF8(cursor, length))
        {
            return 0;
        }
        cursor += length;
        ++count;
    }
    return count;
}

} // namespace kite
