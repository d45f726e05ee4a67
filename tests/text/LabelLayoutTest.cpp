/*
 * Checks where letters land for a set of texts, widths, heights and alignments, comparing corners
 * and content sizes with exact numbers. The first test runs a table: each case creates a label,
 * applies its setup, then asks for the size before the letters, with no frame drawn in between.
 * The other two cover line and length counts after wrapping, and the sprites handed out for single
 * letters.
 */
#include "tests/text/LabelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kite {
namespace {

using LabelLayoutTest = test::LabelFixture;

// A letter's expected top-left corner, or none for an entry that is not drawn (a line break).
using Spot = std::optional<Vec2>;
// A line break keeps its place in the letter list, so the expected spots line up by index with
// what the label returns.
const Spot kBreak = std::nullopt;

struct LayoutCase
{
    const char* name;
    std::string text;
    std::function<void(Label*)> setup;
    // One entry per letter in text order, counting breaks that wrapping adds: "ABCD" broken after
    // B has five entries.
    std::vector<Spot> letters;
    Size contentSize;
};

TEST_F(LabelLayoutTest, LettersLandWhereTheMetricsPutThem)
{
    // The letters used here advance 10 and lines are 20 high, with y growing upwards from the
    // bottom of the box. Two lines therefore have their tops at 40 and 20, and the third letter of
    // a line starts at x = 20.
    const std::vector<LayoutCase> cases = {
        {"one line",
         "AB CD",
         [](Label*) {},
         {Vec2(0, 20), Vec2(10, 20), Vec2(20, 20), Vec2(30, 20), Vec2(40, 20)},
         Size(50, 20)},
        {"break before the word that overflows, dropping the space",
         "AB CD",
         [](Label* l) { l->setMaxLineWidth(35); },
         {Vec2(0, 40), Vec2(10, 40), kBreak, Vec2(0, 20), Vec2(10, 20)},
         Size(20, 40)},
        {"a word wider than a line stays whole",
         "ABCD",
         [](Label* l) { l->setMaxLineWidth(25); },
         {Vec2(0, 20), Vec2(10, 20), Vec2(20, 20), Vec2(30, 20)},
         Size(40, 20)},
        {"or breaks where it overflows",
         "ABCD",
         [](Label* l) {
             // A and B reach 20; C would end at 30, past 25, so a break goes in before it.
             l->setMaxLineWidth(25);
             l->setLineBreakWithoutSpace(true);
         },
         {Vec2(0, 40), Vec2(10, 40), kBreak, Vec2(0, 20), Vec2(10, 20)},
         Size(20, 40)},
        {"CJK letters break anywhere; a Latin letter after them starts a word",
         "\xE4\xB8\x80\xE4\xBA\x8C"
         "A",
         [](Label* l) { l->setMaxLineWidth(15); },
         {Vec2(0, 40), kBreak, Vec2(0, 20), Vec2(10, 20)},
         Size(20, 40)},
        {"right alignment in a fixed width",
         "AB\nC",
         [](Label* l) {
             l->setDimensions(40, 0);
             // Each line shifts by its own slack: 40 - 20 = 20 for AB, 40 - 10 = 30 for C.
             l->setAlignment(TextHAlignment::RIGHT);
         },
         {Vec2(20, 40), Vec2(30, 40), kBreak, Vec2(30, 20)},
         Size(40, 40)},
        {"centre alignment in a fixed width",
         "AB\nC",
         [](Label* l) {
             l->setDimensions(40, 0);
             // Half the slack goes to the left: 20 / 2 = 10 for AB, 30 / 2 = 15 for C.
             l->setAlignment(TextHAlignment::CENTER);
         },
         {Vec2(10, 40), Vec2(20, 40), kBreak, Vec2(15, 20)},
         Size(40, 40)},
        {"left alignment in a fixed width only widens the box",
         "AB\nC",
         [](Label* l) { l->setDimensions(40, 0); },
         {Vec2(0, 40), Vec2(10, 40), kBreak, Vec2(0, 20)},
         Size(40, 40)},
        {"lines centred on the longest line",
         "AB\nC",
         [](Label* l) { l->setAlignment(TextHAlignment::CENTER); },
         {Vec2(0, 40), Vec2(10, 40), kBreak, Vec2(5, 20)},
         Size(20, 40)},
        {"two and a half lines of height, top: two lines from the top",
         "A\nB\nC",
         [](Label* l) { l->setDimensions(0, 50); },
         {Vec2(0, 50), kBreak, Vec2(0, 30), kBreak},
         Size(10, 50)},
        {"bottom: the whole lines sit on the bottom",
         "A\nB\nC",
         [](Label* l) {
             l->setDimensions(0, 50);
             // Three lines need 60, so only two fit in 50 and C gets no entry. The 10 left over
             // lies above them here, which puts the first top at 40.
             l->setVerticalAlignment(TextVAlignment::BOTTOM);
         },
         {Vec2(0, 40), kBreak, Vec2(0, 20), kBreak},
         Size(10, 50)},
        {"centre: halfway between",
         "A\nB\nC",
         [](Label* l) {
             l->setDimensions(0, 50);
             // The spare 10 is split, so the first top is 50 - 5 = 45.
             l->setVerticalAlignment(TextVAlignment::CENTER);
         },
         {Vec2(0, 45), kBreak, Vec2(0, 25), kBreak},
         Size(10, 50)},
        {"line breaks only", "\n\n", [](Label*) {}, {kBreak, kBreak}, Size(0, 40)},
        {"additional kerning widens gaps, not the measured width",
         "AB",
         [](Label* l) { l->setAdditionalKerning(5); },
         {Vec2(0, 20), Vec2(15, 20)},
         Size(25, 20)},
    };

    for (const LayoutCase& layout : cases)
    {
        SCOPED_TRACE(layout.name);
        Label* label = Label::createWithBMFont(kBlocks, layout.text);
        ASSERT_NE(label, nullptr);
        layout.setup(label);
        EXPECT_EQ(label->getContentSize(), layout.contentSize);
        // Fatal on a mismatch, because the loop indexes the label's letters by the expected count.
        ASSERT_EQ(label->getLetterCount(), static_cast<int>(layout.letters.size()));
        for (size_t i = 0; i < layout.letters.size(); ++i)
        {
            const PlacedLetter& letter = label->getLetters()[i];
            EXPECT_EQ(letter.definition.valid, layout.letters[i].has_value()) << "letter " << i;
            if (layout.letters[i])
                EXPECT_EQ(letter.position, *layout.letters[i]) << "letter " << i;
        }
    }
}

TEST_F(LabelLayoutTest, WrappingCountsTheNewLinesUntilTheTextIsSetAgain)
{
    Label* label = Label::createWithBMFont(kBlocks, "AB CD", TextHAlignment::LEFT, 35);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // The space went with the break.
    EXPECT_EQ(label->getStringLength(), 5);
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_EQ(label->getStringLength(), 5);

    // A trailing line break ends a line without opening another, so A with one break counts as one
    // line.
    for (const auto& [text, lines] :
         std::vector<std::pair<std::string, int>>{{"A\nB", 2}, {"A\n", 1}, {"", 0}})
    {
        label->setString(text);
        EXPECT_EQ(label->getStringNumLines(), lines) << text;
    }
}

TEST_F(LabelLayoutTest, LetterSpritesShareTheQuadsOfTheirLetters)
{
    Label* label = Label::createWithBMFont(kBlocks, "A BC");
    EXPECT_EQ(label->getLetter(-1), nullptr);
    EXPECT_EQ(label->getLetter(4), nullptr);
    // The space is a letter; a line break would not be.
    Sprite* c = label->getLetter(3);
    ASSERT_NE(c, nullptr);
    // Asking again gives the same sprite, not a second one for the same letter.
    EXPECT_EQ(label->getLetter(3), c);
    EXPECT_EQ(c->getTag(), 3);
    // C covers x 30 to 40 and y 0 to 20. The sprite's position is its centre, unlike the top-left
    // corner kept for a letter.
    EXPECT_EQ(c->getPosition(), Vec2(35, 10));
    EXPECT_EQ(c->getBatchNode(), label);
    EXPECT_EQ(c->getAtlasIndex(), label->getLetters()[3].atlasIndex);

    // A shorter text drops the sprite of a letter it no longer has.
    label->setString("AB");
    label->updateContent();
    EXPECT_EQ(label->getChildByTag(3), nullptr);
    EXPECT_EQ(Label::createWithSystemFont("A", "DejaVu Sans", 12)->getLetter(0), nullptr);
}

} // namespace
} // namespace kite
