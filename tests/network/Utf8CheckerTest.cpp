#include "kite/network/Utf8Checker.h"

#include <gtest/gtest.h>

#include <string>

namespace kite::network {
namespace {

// Each text checked whole and split in two at every byte, so that a character cut between pieces
// and a run of ASCII ending at every place in the eight bytes checked at once are met. A text
// after a broken one starts afresh.
TEST(Utf8CheckerTest, TextInAnyPiecesIsUtf8OnlyWhenEveryCharacterIsWhole)
{
    const std::string ascii = "sixteen ascii by";
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {ascii, true},
        // é after a run of ASCII; €, an emoji and U+0080; around the surrogates, and U+10FFFF.
        {ascii + "\xC3\xA9" + ascii, true},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\x80", true},
        {"\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", true},
        // No byte of UTF-8, and a continuation with no lead.
        {ascii + "\xFF", false},
        {"\x80" + ascii, false},
        // Overlong forms, a surrogate, and past U+10FFFF.
        {"\xC0\x80", false},
        {"\xE0\x9F\xBF", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF5\x80\x80\x80", false},
        // A character cut off at the end, a lead followed by ASCII, and ASCII where the second
        // byte of a character after 0xED or 0xF4 should be.
        {ascii + "\xE2\x82", false},
        {"\xC3" + ascii, false},
        {"\xED\x7A\x98", false},
        {"\xF4\x7A\x80\x80", false},
    };
    for (const auto& [text, legal] : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(Utf8Checker::isText(text.data(), text.size()), legal);
        Utf8Checker checker;
        for (size_t split = 0; split <= text.size(); ++split)
        {
            const bool taken = checker.take(text.data(), split)
                               && checker.take(text.data() + split, text.size() - split);
            EXPECT_EQ(checker.finish() && taken, legal) << "split at " << split;
        }
    }
}

} // namespace
} // namespace kite::network
