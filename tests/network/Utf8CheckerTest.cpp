#include "kite/network/Utf8Checker.h"

#include "kite/runtime/ConvertUTF.h"

#include <gtest/gtest.h>

#include <string>

namespace kite::network {
namespace {

// Whether the engine's strict reader takes `text` as UTF-8.
bool isLegal(const std::string& text)
{
    const auto* first = reinterpret_cast<const UTF8*>(text.data());
    return isLegalUTF8Range(&first, first + text.size());
}

// Each text checked whole and split in two at every byte, so that a character cut between pieces
// and a run of ASCII ending at every place in the eight bytes checked at once are met: the
// verdict is always the strict reader's. A text after a broken one starts afresh.
TEST(Utf8CheckerTest, TextInAnyPiecesIsCheckedAsTheStrictReaderReadsIt)
{
    const std::string ascii = "sixteen ascii by";
    const std::string texts[] = {
        "",
        ascii,
        // é after a run of ASCII; €, an emoji and U+0080; around the surrogates, and U+10FFFF.
        ascii + "\xC3\xA9" + ascii,
        "\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\x80",
        "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
        // No byte of UTF-8, and a continuation with no lead.
        ascii + "\xFF",
        "\x80" + ascii,
        // Overlong forms, a surrogate, and past U+10FFFF.
        "\xC0\x80",
        "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        // A character cut off at the end, and a lead followed by ASCII.
        ascii + "\xE2\x82",
        "\xC3" + ascii,
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(::testing::PrintToString(text));
        const bool legal = isLegal(text);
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
