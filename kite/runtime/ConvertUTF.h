#pragma once

#include <cstdint>

namespace kite {

// Conversions between the Unicode encoding forms over raw ranges. Each converter advances the
// source and target cursors; on failure the source cursor is left on the sequence that stopped it.

using UTF8 = unsigned char;
using UTF16 = char16_t;
using UTF32 = uint32_t;

enum ConversionResult
{
    conversionOK = 0,
    sourceExhausted, // a sequence runs past the end of the input
    targetExhausted, // no room in the output
    sourceIllegal
};

enum ConversionFlags
{
    strictConversion = 0,
    lenientConversion // encodes or replaces what strict mode rejects
};

ConversionResult convertUTF16toUTF8Range(const UTF16** sourceStart, const UTF16* sourceEnd,
                                         UTF8** targetStart, UTF8* targetEnd,
                                         ConversionFlags flags);
ConversionResult convertUTF8toUTF16Range(const UTF8** sourceStart, const UTF8* sourceEnd,
                                         UTF16** targetStart, UTF16* targetEnd,
                                         ConversionFlags flags);
ConversionResult convertUTF8toUTF32Range(const UTF8** sourceStart, const UTF8* sourceEnd,
                                         UTF32** targetStart, UTF32* targetEnd,
                                         ConversionFlags flags);

// Whether the length bytes at source form one legal UTF-8 sequence (no overlong forms, surrogates
// or values above U+10FFFF).
bool isLegalUTF8(const UTF8* source, int length);
// Whether [*source, sourceEnd) is legal UTF-8 throughout; on false the cursor is left on the
// first illegal or cut sequence.
bool isLegalUTF8Range(const UTF8** source, const UTF8* sourceEnd);

// Number of code points in zero-terminated UTF-8 text; 0 when the text is not legal UTF-8.
int getUTF8StringLength(const UTF8* utf8);

} // namespace kite
