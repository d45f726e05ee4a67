/*
 * Tests conversion between UTF-8 and UTF-16, and the character counting, trimming, classification
 * and formatting helpers beside it. The conversions are driven by tables of valid and malformed
 * input, with the output string filled beforehand to show what a failure does to it. Two further
 * tests go below the string interface and check how far the source, target and error pointers
 * move. Strict and lenient treatment of lone surrogates are both covered.
 */
#include "kite/runtime/StringUtils.h"

#include "kite/runtime/ConvertUTF.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace StringUtils = kite::StringUtils;

TEST(StringUtils, UTF8ToUTF16)
{
    // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten bits,
    // 0x200, give 0xDE00. Among the rejected rows, ED A0 80 would be U+D800, C0 80 is NUL spread
    // over two bytes, and F4 90 80 80 would be U+110000.
    struct
    {
        const char* name;
        std::string utf8;
        bool ok;
        std::u16string utf16;
    } cases[] = {
        {"empty", "", true, u""},
        {"ascii", "abc", true, u"abc"},
        {"two-byte", "\xC3\xA9", true, {0x00E9}},
        {"four-byte pair", "\xF0\x9F\x98\x80", true, {0xD83D, 0xDE00}},
        {"stops at NUL", std::string("ab\0c", 4), true, u"ab"},
        {"encoded surrogate", "\xED\xA0\x80", false, u"unchanged"},
        {"overlong", "\xC0\x80", false, u"unchanged"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, u"unchanged"},
        {"lone continuation", "\x80", false, u"unchanged"},
        {"cut sequence", "\xE2\x82", false, u"unchanged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A failed conversion leaves the output as it was, while a successful one replaces it,
        // even with an empty string.
        std::u16string out = u"unchanged";
        EXPECT_EQ(StringUtils::UTF8ToUTF16(c.utf8, out), c.ok);
        EXPECT_EQ(out, c.utf16);
    }
}

TEST(StringUtils, UTF16ToUTF8HonoursByteOrderMarks)
{
    // A leading 0xFEFF is dropped. A leading 0xFFFE is dropped too, and the units after it are
    // byte-swapped: 0x4100 becomes 0x0041 and 0xE900 becomes 0x00E9.
    struct
    {
        const char* name;
        std::u16string utf16;
        bool ok;
        std::string utf8;
    } cases[] = {
        {"empty", u"", true, ""},
        {"pair", {0xD83D, 0xDE00}, true, "\xF0\x9F\x98\x80"},
        {"three-byte", {0x20AC}, true, "\xE2\x82\xAC"},
        {"byte-order mark", {0xFEFF, 0x0041}, true, "A"},
        {"byte-swapped mark", {0xFFFE, 0x4100, 0xE900}, true, "A\xC3\xA9"},
        {"lone high surrogate", {0xD800}, false, ""},
        {"lone low surrogate", {0x0041, 0xDC00}, false, ""},
        {"high surrogate before a letter", {0xD800, 0x0041}, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // In this direction a failure empties the output instead of leaving it alone.
        std::string out = "stale";
        EXPECT_EQ(StringUtils::UTF16ToUTF8(c.utf16, out), c.ok);
        EXPECT_EQ(out, c.utf8);
    }
}

TEST(StringUtils, ConvertsIntoCallerBuffersOfEachWidth)
{
    // Three characters in 1 + 2 + 4 = 7 bytes.
    const std::string source = "a\xC3\xA9\xF0\x9F\x98\x80";
    // One unit per source byte is enough at any width, and the extra zero ends the string read
    // back below.
    std::vector<char32_t> wide(source.size() + 1, 0);
    char* cursor = reinterpret_cast<char*>(wide.data());
    const char* error = nullptr;
    // The first argument is the width of a target unit in bytes. At width 4 each character takes
    // one unit, so the cursor ends three units on.
    ASSERT_TRUE(StringUtils::utfConvertUTF8ToUTF16(4, source, cursor, error));
    EXPECT_EQ(cursor, reinterpret_cast<char*>(wide.data() + 3));
    EXPECT_EQ(std::u32string(wide.data()), U"a\u00E9\U0001F600");

    std::string bytes(source.size() + 1, '\0');
    cursor = &bytes[0];
    ASSERT_TRUE(StringUtils::utfConvertUTF8ToUTF16(1, source, cursor, error));
    // Width 1 keeps the text as UTF-8, so the cursor moves by all 7 bytes.
    EXPECT_EQ(cursor, &bytes[0] + source.size());

    const std::string broken = "ok\xC0\x80";
    cursor = &bytes[0];
    EXPECT_FALSE(StringUtils::utfConvertUTF8ToUTF16(1, broken, cursor, error));
    // The error pointer marks the start of the bad sequence, just after "ok". Width 1 has to
    // validate as well, not merely copy.
    EXPECT_EQ(error, broken.data() + 2);
    EXPECT_FALSE(StringUtils::utfConvertUTF8ToUTF16(2, broken, cursor, error));
    EXPECT_EQ(error, broken.data() + 2);
}

TEST(StringUtils, LenientModeEncodesWhatStrictRejects)
{
    const char16_t lone[] = {0xD800, 0x0041};
    const char16_t* source = lone;
    unsigned char out[8];
    unsigned char* target = out;
    EXPECT_EQ(
        kite::convertUTF16toUTF8Range(&source, lone + 2, &target, out + 8, kite::lenientConversion),
        kite::conversionOK);
    // The output has no terminator, so its length comes from how far target moved. The lone 0xD800
    // is written as an ordinary three-byte sequence.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(target - out)),
              "\xED\xA0\x80"
              "A");

    // No room for a whole character: the cursor stays on it.
    const char16_t euro[] = {0x20AC};
    // The euro sign needs three bytes and the limit below allows two.
    source = euro;
    target = out;
    EXPECT_EQ(
        kite::convertUTF16toUTF8Range(&source, euro + 1, &target, out + 2, kite::strictConversion),
        kite::targetExhausted);
    EXPECT_EQ(source, euro);
}

TEST(StringUtils, CountsCharacters)
{
    EXPECT_EQ(StringUtils::getCharacterCountInUTF8String("abc\xE2\x82\xAC"), 4);
    // The literal is split because "\xFFc" would be read as one longer hex escape. Malformed text
    // counts as 0, the same answer as for empty text.
    EXPECT_EQ(StringUtils::getCharacterCountInUTF8String("ab\xFF"
                                                         "c"),
              0);
    EXPECT_EQ(StringUtils::getCharacterCountInUTF8String(""), 0);
    // Counting stops at the NUL, although the string is five bytes long.
    EXPECT_EQ(StringUtils::getCharacterCountInUTF8String(std::string("ab\0cd", 5)), 2);
}

TEST(StringUtils, TrimsTrailingSpacesAndFindsLastOtherUnit)
{
    // U+3000, the ideographic space, is trimmed along with the ASCII one; the space between the
    // letters stays.
    std::vector<char16_t> text{u'a', u' ', u'b', u' ', 0x3000};
    StringUtils::trimUTF16Vector(text);
    EXPECT_EQ(text, (std::vector<char16_t>{u'a', u' ', u'b'}));

    std::vector<char16_t> spaces{u' ', u'\t'};
    StringUtils::trimUTF16Vector(spaces);
    EXPECT_TRUE(spaces.empty());

    // The search runs from the end: both y units are skipped and x is found at index 0. When
    // nothing else is left, or the vector is empty, the answer is -1.
    EXPECT_EQ(StringUtils::getIndexOfLastNotChar16({u'x', u'y', u'y'}, u'y'), 0);
    EXPECT_EQ(StringUtils::getIndexOfLastNotChar16({u'y', u'y'}, u'y'), -1);
    EXPECT_EQ(StringUtils::getIndexOfLastNotChar16({}, u'y'), -1);
}

TEST(StringUtils, CharacterClasses)
{
    // 0x9FBF is the last accepted value of its range and 0x9FC0 the first one past it. Hangul,
    // from 0xAC00, counts as well.
    EXPECT_TRUE(StringUtils::isCJKUnicode(0x9FBF));
    EXPECT_FALSE(StringUtils::isCJKUnicode(0x9FC0));
    EXPECT_TRUE(StringUtils::isCJKUnicode(0xAC00));
    EXPECT_FALSE(StringUtils::isCJKUnicode(u'a'));
    for (char16_t space :
         std::initializer_list<char16_t>{0x0009, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680, 0x200A,
                                         0x2029, 0x202F, 0x205F, 0x3000})
    {
        EXPECT_TRUE(StringUtils::isUnicodeSpace(space)) << std::hex << int(space);
    }
    // Zero-width characters such as U+200B and U+FEFF are not spaces here, and neither is U+180E.
    for (char16_t notSpace : std::initializer_list<char16_t>{0x180E, 0xFEFF, 0x200B, 0x0041})
    {
        EXPECT_FALSE(StringUtils::isUnicodeSpace(notSpace)) << std::hex << int(notSpace);
    }
}

TEST(StringUtils, FormatCutsLongOutputAtItsLimit)
{
    EXPECT_EQ(StringUtils::format("%s-%d-%.2f", "a", 12, 1.5), "a-12-1.50");
    const std::string longText(200000, 'x');
    const std::string formatted = StringUtils::format("%s", longText.c_str());
    // Output over the limit is cut to its first 102399 characters, not rejected or emptied.
    EXPECT_EQ(formatted.size(), 102399u);
    EXPECT_EQ(formatted, longText.substr(0, 102399));
}
