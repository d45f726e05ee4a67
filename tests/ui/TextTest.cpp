/*
 * Checks how a text widget drives the label that draws it. The tests make a Text, mostly through
 * one helper that places it on the running scene, change the widget, step a frame where the layout
 * has to follow, and then read the inner label. Comparing widget and label shows which settings
 * are passed on, which are dropped and which wait for a reason to refit.
 */
#include "kite/text/Label.h"
#include "kite/ui/Text.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

class TextTest : public WidgetScreenFixture
{
protected:
    // A bare Text reports "Thonburi" 10 but its label draws with the label's own defaults, so
    // size checks set both first.
    Text* sizedText(const std::string& string)
    {
        Text* text = Text::create(string, "Sans", 16);
        text->setPosition(Vec2(32, 24));
        scene->addChild(text);
        return text;
    }

    // The cast is unchecked, so it relies on a Text having a Label as its virtual renderer.
    static Label* labelOf(Text* text) { return static_cast<Label*>(text->getVirtualRenderer()); }
};

} // namespace

TEST_F(TextTest, ANewTextIsEmptyWithTheDefaultSystemFont)
{
    Text* text = Text::create();
    EXPECT_EQ(text->getContentSize(), Size::ZERO);
    EXPECT_EQ(text->getFontName(), "Thonburi");
    EXPECT_EQ(text->getFontSize(), 10);
    EXPECT_EQ(text->getType(), 0);
    EXPECT_EQ(text->getDescription(), "Label");
}

TEST_F(TextTest, OnlyANewStringRefitsAndResizesTheWidget)
{
    Text* text = sizedText("Hi");
    stepFrames(1);
    // A refit puts the label's scale back to 1, so the scale of 3 works as a marker: it outlives
    // the equal string and is gone after the new one.
    labelOf(text)->setScale(3.0f);
    text->setString("Hi");
    stepFrames(1);
    EXPECT_FLOAT_EQ(labelOf(text)->getScaleX(), 3.0f) << "the same text refitted the label";

    text->setString("Hello there");
    stepFrames(1);
    EXPECT_FLOAT_EQ(labelOf(text)->getScaleX(), 1.0f);
    EXPECT_GT(text->getContentSize().width, 0);
    EXPECT_EQ(text->getContentSize(), labelOf(text)->getContentSize());
    // Five letters, a space and five letters make 11.
    EXPECT_EQ(text->getStringLength(), 11);
}

TEST_F(TextTest, ACustomSizeWrapsTheLabelAndScalesItToFill)
{
    Text* text = sizedText("Hello there, world");
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(40, 20));
    stepFrames(1);
    Label* label = labelOf(text);
    EXPECT_EQ(label->getDimensions(), Size(40, 20));
    EXPECT_NEAR(label->getContentSize().width * label->getScaleX(), 40, 1e-3);
    EXPECT_NEAR(label->getContentSize().height * label->getScaleY(), 20, 1e-3);
    // The label sits at the middle of the 40 x 20 area, hence (20, 10).
    EXPECT_EQ(label->getPosition(), Vec2(20, 10));
}

TEST_F(TextTest, ATouchGrowsTheLabelByHalfItsScaleUntilTheRelease)
{
    Text* text = sizedText("Touch me");
    text->setTouchEnabled(true);
    text->setTouchScaleChangeEnabled(true);
    stepFrames(1);
    // The touch lands on the point where sizedText placed the widget. The scale goes from 1 to 1 +
    // 0.5 while it is held.
    touchBegin(32, 24);
    EXPECT_FLOAT_EQ(labelOf(text)->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(labelOf(text)->getScaleY(), 1.5f);
    touchEnd(32, 24);
    EXPECT_FLOAT_EQ(labelOf(text)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(labelOf(text)->getScaleY(), 1.0f);
}

TEST_F(TextTest, ShadowAndOutlineReachTheLabelButGlowDoesNot)
{
    Text* text = sizedText("Fx");
    // Glow comes first, while the effect is still NORMAL; after the outline this check could not
    // tell whether glow had been ignored.
    text->enableGlow(Color4B(255, 255, 0, 255));
    EXPECT_EQ(labelOf(text)->getLabelEffect(), LabelEffect::NORMAL);
    text->enableOutline(Color4B(0, 0, 255, 255), 2);
    EXPECT_EQ(labelOf(text)->getLabelEffect(), LabelEffect::OUTLINE);
    text->enableShadow();
    EXPECT_TRUE(labelOf(text)->isShadowEnabled());
    text->disableEffect();
    EXPECT_FALSE(labelOf(text)->isShadowEnabled());
}

TEST_F(TextTest, ACloneKeepsTheFontTextAndArea)
{
    Text* model = sizedText("Copy");
    model->setTextHorizontalAlignment(TextHAlignment::RIGHT);
    model->setTouchScaleChangeEnabled(true);
    // The cast also proves that the clone is a Text and not just a plain widget.
    auto* clone = dynamic_cast<Text*>(model->clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getString(), "Copy");
    EXPECT_EQ(clone->getFontName(), "Sans");
    EXPECT_EQ(clone->getFontSize(), 16);
    EXPECT_EQ(clone->getTextHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_TRUE(clone->isTouchScaleChangeEnabled());
    EXPECT_EQ(clone->getContentSize(), model->getContentSize());
}
