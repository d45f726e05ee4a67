/*
 * Checks a bitmap-font label that wraps an inner label as its child and passes text, font, colour
 * and width on to it. The wrapper takes its size from the inner label. The cases use the fixture's
 * font of plain white blocks with known metrics, so sizes and pixels can be worked out by hand.
 */
#include "kite/text/LabelBMFont.h"

#include "kite/scene/Sprite.h"
#include "kite/text/Label.h"
#include "tests/support/LogCapture.h"
#include "tests/text/LabelFixture.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

using LabelBMFontTest = test::LabelFixture;

TEST_F(LabelBMFontTest, DrawsItsGlyphsAndTakesTheInnerSize)
{
    LabelBMFont* wrapper = LabelBMFont::create("AB", kBlocks);
    ASSERT_NE(wrapper, nullptr);
    Label* inner = wrapper->getRenderLabel();
    // The inner label is anchored at its corner so that it fills the wrapper from the origin; only
    // the wrapper's own centred anchor shifts the text.
    EXPECT_EQ(inner->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(wrapper->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Two advances of 10 and one line of 20.
    EXPECT_EQ(wrapper->getContentSize(), Size(20, 20));
    EXPECT_EQ(wrapper->getContentSize(), inner->getContentSize());

    // Centred on (32, 24): two 10 x 20 white blocks side by side from (22, 14).
    wrapper->setPosition(Vec2(32, 24));
    drawFrame(wrapper);
    const std::vector<std::uint32_t> frame = readFrame();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // Half of 20 on either side of (32, 24) gives 22 to 42 and 14 to 34, upper ends
            // excluded. The frame is read bottom row first, so y runs the same way as the node's
            // position.
            const bool inside = x >= 22 && x < 42 && y >= 14 && y < 34;
            EXPECT_EQ(frame[static_cast<size_t>(y) * 64 + x], inside ? test::kWhite : test::kBlack)
                << x << ", " << y;
        }
}

TEST_F(LabelBMFontTest, MissingFontGivesNull)
{
    test::LogCapture log;
    EXPECT_EQ(LabelBMFont::create("AB", "missing.fnt"), nullptr);
}

TEST_F(LabelBMFontTest, SetFntFileLoadsOnlyANewFontAndKeepsTheOldOneOnFailure)
{
    LabelBMFont* wrapper = LabelBMFont::create("AB", kBlocks);
    FontAtlas* atlas = wrapper->getRenderLabel()->getFontAtlas();
    // Noted before the font is set again: the same name must neither swap the atlas nor leave an
    // additional reference on it.
    const unsigned int references = atlas->getReferenceCount();

    wrapper->setFntFile(kBlocks);
    EXPECT_EQ(wrapper->getRenderLabel()->getFontAtlas(), atlas);
    EXPECT_EQ(atlas->getReferenceCount(), references);

    test::LogCapture log;
    wrapper->setFntFile("missing.fnt");
    // The failed load must change nothing: the name, the atlas and the label type still describe
    // the old font together.
    EXPECT_EQ(wrapper->getFntFile(), kBlocks);
    EXPECT_EQ(wrapper->getRenderLabel()->getFontAtlas(), atlas);
    EXPECT_EQ(wrapper->getRenderLabel()->getLabelType(), LabelType::BMFONT);
    EXPECT_NE(log.text().find("missing.fnt"), std::string::npos);
}

TEST_F(LabelBMFontTest, ColourStaysWithTheInnerLabelAndOpacityCascades)
{
    LabelBMFont* wrapper = LabelBMFont::create("AB", kBlocks);
    Label* inner = wrapper->getRenderLabel();
    wrapper->setColor(Color3B(255, 0, 0));
    // The colour goes only to the inner label while the wrapper stays white. Opacity takes the
    // other way: it is set on the wrapper and reaches the inner label by cascading.
    EXPECT_EQ(wrapper->getColor(), Color3B::WHITE);
    EXPECT_EQ(inner->getColor(), Color3B(255, 0, 0));
    EXPECT_TRUE(wrapper->isCascadeOpacityEnabled());
    EXPECT_FALSE(wrapper->isCascadeColorEnabled());
    wrapper->setOpacity(100);
    EXPECT_EQ(inner->getDisplayedOpacity(), 100);

    wrapper->setOpacityModifyRGB(true);
    EXPECT_TRUE(inner->isOpacityModifyRGB());
    EXPECT_TRUE(wrapper->isOpacityModifyRGB());
}

TEST_F(LabelBMFontTest, LettersWidthAndDescription)
{
    LabelBMFont* wrapper = LabelBMFont::create("AB", kBlocks);
    Sprite* letter = wrapper->getLetter(1);
    ASSERT_NE(letter, nullptr);
    // The letter's sprite carries its index in the text as tag and can be found from the wrapper.
    EXPECT_EQ(wrapper->getChildByTag(1), letter);

    // 10 points wide: one block a line.
    wrapper->setLineBreakWithoutSpace(true);
    // AB has no space to break at, so breaking inside words is switched on first. Two lines of 20
    // then give the height of 40.
    wrapper->setWidth(10);
    EXPECT_EQ(wrapper->getContentSize(), Size(10, 40));

    wrapper->setTag(3);
    // The font has no lowercase letters, so the description must come from the text and not from
    // the letters drawn.
    wrapper->setString("ab");
    EXPECT_EQ(wrapper->getDescription(), "<LabelBMFont | Tag = 3, Label = 'ab'>");
}

} // namespace
} // namespace kite
