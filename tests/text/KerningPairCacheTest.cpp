#include "kite/text/KerningPairCache.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

int kerningOf(char16_t first, char16_t second)
{
    return int(first) * 7 - int(second);
}

// A pair asked for again is answered without measuring it again, and pairs that take over each
// other's slot still get their own answers.
TEST(KerningPairCacheTest, KeepsEachPairsAnswerAndMeasuresOnlyWhatItLacks)
{
    KerningPairCache cache;
    int measured = 0;
    auto find = [&](char16_t first, char16_t second) {
        return cache.find(first, second, [&] {
            ++measured;
            return kerningOf(first, second);
        });
    };

    EXPECT_EQ(find(u'A', u'V'), kerningOf(u'A', u'V'));
    EXPECT_EQ(find(u'A', u'V'), kerningOf(u'A', u'V'));
    EXPECT_EQ(measured, 1);
    // The pair of both letters the other way round is another pair.
    EXPECT_EQ(find(u'V', u'A'), kerningOf(u'V', u'A'));
    EXPECT_EQ(measured, 2);

    // Far more pairs than slots, and the pair of two zero letters, which an empty slot must not
    // pass for.
    for (int round = 0; round < 2; ++round)
        for (char16_t first : {u'\0', u'a', u'\u0416', u'\uFFFF'})
            for (char16_t second = 0; second < 2000; ++second)
                ASSERT_EQ(find(first, second), kerningOf(first, second))
                    << int(first) << " " << int(second);
}

} // namespace
} // namespace kite
