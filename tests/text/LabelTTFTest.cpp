/*
 * Tests that LabelTTF works as a wrapper: one inner Label child holds the text, while the wrapper
 * passes settings on to it and copies its size. A text change raises a dirty flag that the next
 * visit clears. Most checks read the inner label to see that a setting has arrived, and the last
 * test looks at the pixels drawn.
 */
#include "kite/text/LabelTTF.h"

#include "kite/text/Label.h"
#include "tests/text/LabelFixture.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

using LabelTTFTest = test::LabelFixture;

LabelTTF* hiLabel()
{
    return LabelTTF::create("hi", "DejaVu Sans", 20, Size::ZERO, TextHAlignment::CENTER,
                            TextVAlignment::TOP);
}

TEST_F(LabelTTFTest, CreateSetsUpTheInnerLabel)
{
    LabelTTF* wrapper = hiLabel();
    Label* inner = wrapper->getRenderLabel();
    ASSERT_EQ(wrapper->getChildrenCount(), 1);
    EXPECT_EQ(wrapper->getChildren().at(0), inner);
    EXPECT_EQ(inner->getString(), "hi");
    EXPECT_EQ(inner->getSystemFontName(), "DejaVu Sans");
    EXPECT_EQ(inner->getSystemFontSize(), 20.0f);
    EXPECT_EQ(inner->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(inner->getVerticalAlignment(), TextVAlignment::TOP);
    // An anchor of zero keeps the inner label's corner on its position, so centring comes from the
    // wrapper's anchor alone.
    EXPECT_EQ(inner->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(wrapper->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(wrapper->isCascadeColorEnabled());
    EXPECT_TRUE(wrapper->isCascadeOpacityEnabled());
    EXPECT_EQ(wrapper->getDescription(),
              "<LabelTTF | FontName = DejaVu Sans, FontSize = 20.000000, Label = 'hi'>");
}

TEST_F(LabelTTFTest, ContentSizeFollowsTheInnerLabelAtTheNextVisit)
{
    LabelTTF* wrapper = hiLabel();
    drawFrame(wrapper);
    EXPECT_FALSE(wrapper->isContentDirty());

    // A colour change cannot alter the size, so it goes straight to the inner label and raises no
    // flag.
    wrapper->setFontFillColor(Color3B(255, 0, 0));
    EXPECT_FALSE(wrapper->isContentDirty());
    EXPECT_EQ(wrapper->getRenderLabel()->getTextColor(), Color4B(255, 0, 0, 255));

    wrapper->setString("hi there");
    EXPECT_TRUE(wrapper->isContentDirty());
    const Size inner = wrapper->getRenderLabel()->getContentSize();
    // A query copies the size and leaves the flag to the visit.
    EXPECT_EQ(wrapper->getContentSize(), inner);
    EXPECT_TRUE(wrapper->isContentDirty());
    drawFrame(wrapper);
    EXPECT_FALSE(wrapper->isContentDirty());
    // Calling Node's getter by name passes over the wrapper's own and reads the stored size, which
    // the visit has brought up to date.
    EXPECT_EQ(wrapper->Node::getContentSize(), inner);
}

TEST_F(LabelTTFTest, FlipsShadowsAndStrokesReachTheInnerLabel)
{
    LabelTTF* wrapper = hiLabel();
    Label* inner = wrapper->getRenderLabel();
    wrapper->setFlippedX(true);
    // A flip shows as a scale of -1 on the inner label, and undoing it must restore 1.
    EXPECT_EQ(inner->getScaleX(), -1.0f);
    wrapper->setFlippedX(false);
    EXPECT_EQ(inner->getScaleX(), 1.0f);
    wrapper->setFlippedY(true);
    EXPECT_EQ(inner->getScaleY(), -1.0f);

    wrapper->enableShadow(Size(2, -2), 0.5f, 1, true);
    EXPECT_TRUE(inner->isShadowEnabled());
    EXPECT_EQ(inner->getShadowOffset(), Size(2, -2));
    // 0.5 * 255 = 127.5 is cut to 127 when the opacity becomes a byte.
    EXPECT_FLOAT_EQ(inner->getShadowOpacity(), 127 / 255.0f);
    // Above full is full, not wrapped round to a faint shadow.
    wrapper->enableShadow(Size(2, -2), 1.2f, 1, true);
    EXPECT_FLOAT_EQ(inner->getShadowOpacity(), 1.0f);

    wrapper->enableStroke(Color3B(0, 0, 255), 2, true);
    EXPECT_EQ(inner->getLabelEffect(), LabelEffect::OUTLINE);
    EXPECT_EQ(inner->getEffectColor(), Color4B(0, 0, 255, 255));
    wrapper->disableStroke();
    EXPECT_EQ(inner->getLabelEffect(), LabelEffect::NORMAL);
}

TEST_F(LabelTTFTest, OpacityAndColourCascadeToTheInnerLabel)
{
    LabelTTF* wrapper = hiLabel();
    wrapper->setOpacity(128);
    wrapper->setColor(Color3B(0, 255, 0));
    // Displayed values combine a node's own with its parent's: full opacity under 128 shows as
    // 128.
    EXPECT_EQ(wrapper->getRenderLabel()->getDisplayedOpacity(), 128);
    EXPECT_EQ(wrapper->getRenderLabel()->getDisplayedColor(), Color3B(0, 255, 0));
}

TEST_F(LabelTTFTest, RedTextReadsBackRedAroundTheWrappersPosition)
{
    LabelTTF* wrapper = LabelTTF::create("HI", "DejaVu Sans", 20);
    wrapper->setFontFillColor(Color3B(255, 0, 0));
    wrapper->setPosition(Vec2(32, 24));
    drawFrame(wrapper);

    const std::vector<std::uint32_t> frame = readFrame();
    int red = 0;
    // Sums of the red pixels' centres; divided by their number they give the middle of the ink.
    double sumX = 0, sumY = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const std::uint32_t pixel = frame[static_cast<size_t>(y) * 64 + x];
            // Within a step of a 16-bit view's precision.
            EXPECT_TRUE(test::isNearRGB(pixel, pixel >> 24, 0, 0)) << x << ", " << y;
            // The threshold leaves out the blended edges of the glyphs.
            if ((pixel >> 24) >= 200)
                ++red, sumX += x + 0.5, sumY += y + 0.5;
        }
    // Fatal, since the averages below divide by this count.
    ASSERT_GT(red, 20);
    EXPECT_NEAR(sumX / red, 32, 3);
    EXPECT_NEAR(sumY / red, 24, 4);
}

} // namespace
} // namespace kite
