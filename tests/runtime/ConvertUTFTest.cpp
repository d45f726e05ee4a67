#include "kite/runtime/ConvertUTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;

namespace {

// One UTF-8 input decoded into a target of limited room.
struct DecodeCase
{
    const char* name;
    std::string utf8;
    int room;
    ConversionResult result;
    std::vector<UTF32> written; // code points for UTF-32, units for UTF-16
    int consumed; // bytes of input the source cursor moved past
};

template <typename Unit, typename Convert>
void expectDecodes(const DecodeCase& c, Convert convert, ConversionFlags flags)
{
    SCOPED_TRACE(c.name);
    const auto* begin = reinterpret_cast<const UTF8*>(c.utf8.data());
    const UTF8* source = begin;
    std::vector<Unit> out(8, Unit(0));
    Unit* target = out.data();
    EXPECT_EQ(convert(&source, begin + c.utf8.size(), &target, out.data() + c.room, flags),
              c.result);
    EXPECT_EQ(source - begin, c.consumed);
    const std::vector<UTF32> written(out.data(), target);
    EXPECT_EQ(written, c.written);
}

} // namespace

// Both decoders stop on the sequence that does not fit or is not legal, leaving the source cursor
// on it and the target holding everything before it; the flags change nothing for legal UTF-8.
TEST(ConvertUTF, DecodersStopOnTheSequenceThatDoesNotFitOrIsNotLegal)
{
    const std::string grin = "\xF0\x9F\x98\x80"; // U+1F600, two UTF-16 units
    const DecodeCase utf16Cases[] = {
        {"ascii", "ab", 8, conversionOK, {'a', 'b'}, 2},
        {"pair fits", "a" + grin, 3, conversionOK, {'a', 0xD83D, 0xDE00}, 5},
        {"no room for the pair", "a" + grin, 2, targetExhausted, {'a'}, 1},
        {"no room at all", "\xE2\x82\xAC", 0, targetExhausted, {}, 0},
        {"cut sequence", "a\xE2\x82", 8, sourceExhausted, {'a'}, 1},
        {"encoded surrogate", "a\xED\xA0\x80", 8, sourceIllegal, {'a'}, 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 8, sourceIllegal, {}, 0},
    };
    const DecodeCase utf32Cases[] = {
        {"one unit per code point", "a" + grin, 2, conversionOK, {'a', 0x1F600}, 5},
        {"no room", "a" + grin, 1, targetExhausted, {'a'}, 1},
        {"cut sequence", "a\xF0\x9F", 8, sourceExhausted, {'a'}, 1},
        {"encoded surrogate", "\xED\xBF\xBF", 8, sourceIllegal, {}, 0},
    };
    for (ConversionFlags flags : {strictConversion, lenientConversion})
    {
        for (const DecodeCase& c : utf16Cases)
            expectDecodes<UTF16>(c, convertUTF8toUTF16Range, flags);
        for (const DecodeCase& c : utf32Cases)
            expectDecodes<UTF32>(c, convertUTF8toUTF32Range, flags);
    }
}
