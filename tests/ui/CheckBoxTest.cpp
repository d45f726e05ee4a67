/*
 * Tests the check box: how a tap toggles it and in which order the listeners hear of it, how its
 * pictures zoom while held, and which pictures show when it is disabled. The fixture writes four
 * solid pictures of 32 x 32, each in its own colour, so one pixel at the middle of the view tells
 * which picture lies on top. Selection made by code goes through the same display but reaches no
 * listener, which the tests use to set up a state quietly.
 */
#include "kite/render/GLProgramState.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/GrayscaleProgram.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

// The colours are written as red, green, blue and alpha from the highest byte down, and all are
// opaque.
constexpr std::uint32_t kCrossGreen = 0x00FF00FFu;
constexpr std::uint32_t kOffBlue = 0x0000FFFFu;
constexpr std::uint32_t kOffWhite = 0xFFFFFFFFu;

// A 32 x 32 box at the view's centre: red background, green cross; blue and white disabled images.
class CheckBoxTest : public WidgetScreenFixture
{
protected:
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        pictures.writeSolidPng("bg.png", 32, 32, kOpaqueRed);
        pictures.writeSolidPng("cross.png", 32, 32, kCrossGreen);
        pictures.writeSolidPng("bg-off.png", 32, 32, kOffBlue);
        pictures.writeSolidPng("cross-off.png", 32, 32, kOffWhite);
    }

    // Steps a frame before returning, so the caller can read the centre pixel straight away.
    CheckBox* centredBox(CheckBox* box)
    {
        box->setPosition(Vec2(32, 24));
        scene->addChild(box);
        stepFrames(1);
        return box;
    }

    // Returns the pixel of the frame after the tap, so it shows the state the tap has led to.
    std::uint32_t tapAndRead()
    {
        tap(32, 24);
        stepFrames(1);
        return centrePixel();
    }
};

std::string eventName(CheckBox::EventType type)
{
    return type == CheckBox::EventType::SELECTED ? "SELECTED" : "UNSELECTED";
}

// Compares addresses, so it is true only for a sprite that uses the shared grey program state
// itself.
bool isGrey(Sprite* sprite)
{
    return sprite->getGLProgramState() == GrayscaleProgram::getProgramState();
}

} // namespace

// Fixes the order for one tap: the touch's end, the click, the box's own event, then the general
// widget event.
TEST_F(CheckBoxTest, ATapTogglesAfterTheTouchCallbacksAndTellsBothListeners)
{
    CheckBox* box = centredBox(CheckBox::create("bg.png", "cross.png"));
    EXPECT_EQ(box->getDescription(), "CheckBox");
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
    EXPECT_TRUE(isNearRGB(centrePixel(), 255, 0, 0));

    std::vector<std::string> log;
    box->addTouchEventListener([&log](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED)
            log.push_back("ended");
    });
    box->addClickEventListener([&log](Ref*) { log.push_back("click"); });
    // Also checks the sender: any object other than the box would change the logged text and fail
    // the comparison.
    box->addEventListener([&log, box](Ref* sender, CheckBox::EventType type) {
        log.push_back(eventName(type) + (sender == box ? "" : " from elsewhere"));
    });
    // The general listener gets a bare number, 0 when the box becomes selected and 1 when it
    // becomes unselected.
    box->addWidgetEventListener(
        [&log](Ref*, int type) { log.push_back("widget " + std::to_string(type)); });

    EXPECT_TRUE(isNearRGB(tapAndRead(), 0, 255, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"ended", "click", "SELECTED", "widget 0"}));
    log.clear();
    EXPECT_TRUE(isNearRGB(tapAndRead(), 255, 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"ended", "click", "UNSELECTED", "widget 1"}));

    // Set by code: the cross follows, nobody hears it.
    log.clear();
    box->setSelected(true);
    // The repeated call with the same value must neither switch the box back nor report anything.
    box->setSelected(true);
    EXPECT_TRUE(box->getFrontCrossRenderer()->isVisible());
    EXPECT_TRUE(log.empty());
}

TEST_F(CheckBoxTest, WithoutAHeldImageBackgroundAndCrossZoomTogetherWhileHeld)
{
    CheckBox* box = CheckBox::create("bg.png", "cross.png");
    box->ignoreContentAdaptWithSize(false);
    // Half the width and the full height of the 32 x 32 pictures, so the two axes start from
    // different scales, 0.5 and 1.
    box->setContentSize(Size(16, 32));
    centredBox(box);
    touchBegin(32, 24);
    for (Sprite* sprite : {box->getBackGroundRenderer(), box->getFrontCrossRenderer()})
    {
        // The zoom of 0.1 is added to the scale and not multiplied into it: 0.5 becomes 0.6, where
        // a factor of 1.1 would give 0.55.
        EXPECT_NEAR(sprite->getScaleX(), 0.5f + 0.1f, 1e-4f);
        EXPECT_NEAR(sprite->getScaleY(), 1.0f + 0.1f, 1e-4f);
    }
    touchEnd(32, 24);
    for (Sprite* sprite : {box->getBackGroundRenderer(), box->getFrontCrossRenderer()})
    {
        EXPECT_NEAR(sprite->getScaleX(), 0.5f, 1e-4f);
        EXPECT_NEAR(sprite->getScaleY(), 1.0f, 1e-4f);
    }
}

TEST_F(CheckBoxTest, ABoxFromABackgroundAndACrossLoadsNothingElse)
{
    CheckBox* box = CheckBox::create("bg.png", "cross.png");
    EXPECT_NE(box->getBackGroundRenderer()->getTexture(), nullptr);
    EXPECT_NE(box->getFrontCrossRenderer()->getTexture(), nullptr);
    // The renderers exist even without a picture, so they can be asked for their size, which is
    // zero.
    for (Sprite* sprite :
         {box->getBackGroundSelectedRenderer(), box->getBackGroundDisabledRenderer(),
          box->getFrontCrossDisabledRenderer()})
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(box->getContentSize(), Size(32, 32));
}

// The disabled background is used only if there is a disabled cross too; otherwise the normal
// background turns grey. A disabled cross on its own is still drawn when the box is selected, as
// the third case shows.
TEST_F(CheckBoxTest, ADisabledBoxShowsItsDisabledImagesOnlyWhenItHasBoth)
{
    struct Case
    {
        const char* backGroundDisabled;
        const char* crossDisabled;
        bool selected;
        bool greyBackground;
        // 0 for the grey of the red background.
        std::uint32_t centre;
    };
    // In the second case the box is selected but has no disabled cross: the normal cross is hidden
    // as well, so the grey background is what the centre shows.
    const Case cases[] = {
        {"", "", false, true, 0},
        {"bg-off.png", "", true, true, 0},
        {"", "cross-off.png", true, true, kOffWhite},
        {"", "cross-off.png", false, true, 0},
        {"bg-off.png", "cross-off.png", false, false, kOffBlue},
        {"bg-off.png", "cross-off.png", true, false, kOffWhite},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.backGroundDisabled) + " / " + c.crossDisabled
                     + (c.selected ? " selected" : ""));
        CheckBox* box = centredBox(
            CheckBox::create("bg.png", "", "cross.png", c.backGroundDisabled, c.crossDisabled));
        box->setSelected(c.selected);
        // Comes after the selection, so the disabled look is worked out for the state of the case.
        box->setBright(false);
        stepFrames(1);
        EXPECT_EQ(isGrey(box->getBackGroundRenderer()), c.greyBackground);
        EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
        // Grey is compared with some tolerance. The other colours must match exactly, with the
        // alpha byte set to 0xFF on the pixel read so that it doesn't count.
        if (c.centre == 0)
            EXPECT_TRUE(isNearRGB(centrePixel(), 54, 54, 54)) << std::hex << centrePixel();
        else
            EXPECT_EQ(centrePixel() | 0xFF, c.centre);
        // All boxes share one place in the scene, so the old one has to go before the next is
        // read.
        box->removeFromParent();
    }
}

// The listener is registered on the model alone, yet a tap on the clone calls it, so a clone
// shares whatever the model's listener captured.
TEST_F(CheckBoxTest, ACloneReportsToTheModelsListenersAndKeepsItsState)
{
    CheckBox* model = CheckBox::create("bg.png", "cross.png");
    std::vector<CheckBox::EventType> heard;
    model->addEventListener([&heard](Ref*, CheckBox::EventType type) { heard.push_back(type); });
    // Selecting by code is silent, so the list of heard events is still empty when the clone is
    // tapped.
    model->setSelected(true);
    model->setZoomScale(0.3f);
    auto* clone = centredBox(dynamic_cast<CheckBox*>(model->clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isSelected());
    EXPECT_TRUE(clone->getFrontCrossRenderer()->isVisible());
    EXPECT_FLOAT_EQ(clone->getZoomScale(), 0.3f);
    tap(32, 24);
    // Exactly one event: the clone started out selected like its model, so the first tap unselects
    // it.
    EXPECT_EQ(heard, std::vector<CheckBox::EventType>{CheckBox::EventType::UNSELECTED});
}
