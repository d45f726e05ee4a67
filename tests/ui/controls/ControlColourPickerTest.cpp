#include "kite/events/Touch.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/controls/ControlColourPicker.h"
#include "kite/ui/controls/ControlHuePicker.h"
#include "kite/ui/controls/ControlSaturationBrightnessPicker.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <cmath>

namespace kite {
namespace {

using extension::ControlColourPicker;
using extension::ControlHuePicker;
using extension::ControlSaturationBrightnessPicker;

// A colour picker from the generated sheet, placed at (70, 0) of the view: picker point (x, y) is
// view point (x + 70, y). In picker space the ring and the disc are centred at (-10, 0).
class ControlColourPickerTest : public test::ControlScreenFixture
{
protected:
    void SetUp() override
    {
        ControlScreenFixture::SetUp();
        installColourPickerSheet();
    }

    ControlColourPicker* makePicker()
    {
        ControlColourPicker* picker = ControlColourPicker::create();
        EXPECT_NE(picker, nullptr);
        addToScene(picker, kPlace);
        watch(picker);
        return picker;
    }

    void tapPicker(const Vec2& point) { tap(point.x + kPlace.x, point.y + kPlace.y); }

    static inline const Vec2 kPlace{70, 0};
};

TEST_F(ControlColourPickerTest, HueRingTakesTouchesOnItsBandOnly)
{
    ControlColourPicker* picker = makePicker();
    auto* hue = new test::RecordingTarget();
    picker->getHuePicker()->addTargetForControlEvents(hue, test::RecordingTarget::action(), 256);
    // 57 from the centre: inside the band's inner edge and outside the disc.
    tapPicker(Vec2(-67, 0));
    EXPECT_TRUE(hue->calls.empty());
    EXPECT_TRUE(target->calls.empty());
    tapPicker(Vec2(-80, 0));
    EXPECT_EQ(hue->events(), (std::vector<int>{256}));
    EXPECT_EQ(target->events(), (std::vector<int>{256}));
    // Straight left of the centre is a whole turn: red.
    EXPECT_NEAR(std::fmod(picker->getHuePicker()->getHue(), 360.0f), 0, 0.5);
    EXPECT_EQ(picker->getColor(), Color3B(0, 0, 0));
    hue->release();

    // The band is 59 to 80 from the centre, whatever the point's side.
    Touch touch;
    const Vec2 onRing = picker->convertToWorldSpace(Vec2(30, 60));
    touch.setTouchInfo(0, onRing.x, winSize().height - onRing.y);
    ControlHuePicker* ring = picker->getHuePicker();
    EXPECT_TRUE(ring->onTouchBegan(&touch, nullptr));
    const Vec2 centre = picker->convertToWorldSpace(Vec2::ZERO);
    touch.setTouchInfo(0, centre.x, winSize().height - centre.y);
    EXPECT_FALSE(ring->onTouchBegan(&touch, nullptr));
}

TEST_F(ControlColourPickerTest, HueSetsTheSliderAroundTheRing)
{
    ControlColourPicker* picker = makePicker();
    ControlHuePicker* ring = picker->getHuePicker();
    ring->setHue(90);
    EXPECT_NEAR(ring->getSlider()->getPositionX(), -10, 1e-3);
    EXPECT_NEAR(ring->getSlider()->getPositionY(), -60, 1e-3);
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(ControlColourPickerTest, SetColorMovesBothPartsWithoutAnEvent)
{
    ControlColourPicker* picker = makePicker();
    picker->setColor(Color3B(0, 0, 255));
    ControlHuePicker* ring = picker->getHuePicker();
    EXPECT_FLOAT_EQ(ring->getHue(), 240);
    EXPECT_NEAR(ring->getSlider()->getPositionX(), -10 + 60 * std::cos(M_PI / 3), 1e-3);
    EXPECT_NEAR(ring->getSlider()->getPositionY(), 60 * std::sin(M_PI / 3), 1e-3);
    EXPECT_EQ(picker->getcolourPicker()->getBackground()->getColor(), Color3B(0, 0, 255));
    EXPECT_TRUE(target->calls.empty());
    stepFrames(1);
    // A point of the disc's top left, where the overlay and the shadow are clear.
    EXPECT_TRUE(test::isNearRGB(test::readPixelRGBA(70 - 45, 40), 0, 0, 255))
        << std::hex << test::readPixelRGBA(25, 40);
}

TEST_F(ControlColourPickerTest, DiscCornerGivesNoSaturationAndNoBrightness)
{
    ControlColourPicker* picker = makePicker();
    ControlSaturationBrightnessPicker* disc = picker->getcolourPicker();
    // The box runs from 35 to 90 of the disc's own corner at (-65, -55): its lower right is (25, -20).
    tapPicker(Vec2(25, -20));
    EXPECT_NEAR(disc->getSaturation(), 0, 0.02);
    EXPECT_EQ(disc->getBrightness(), 0);
    EXPECT_EQ(target->events(), (std::vector<int>{256}));
    EXPECT_EQ(picker->getColor(), Color3B(0, 0, 0));
}

TEST_F(ControlColourPickerTest, GreyStaysGreyWhenTheRingIsTouched)
{
    ControlColourPicker* picker = makePicker();
    picker->setColor(Color3B(128, 128, 128));
    tapPicker(Vec2(-80, 0));
    const Color3B colour = picker->getColor();
    for (int channel : {colour.r, colour.g, colour.b})
        EXPECT_NEAR(channel, 128, 1);
}

TEST_F(ControlColourPickerTest, SenderOfAnotherClassChangesNothing)
{
    ControlColourPicker* picker = makePicker();
    picker->setColor(Color3B(0, 0, 255));
    picker->hueSliderValueChanged(Sprite::create(), extension::ControlEvent::VALUE_CHANGED);
    picker->colourSliderValueChanged(Sprite::create(), extension::ControlEvent::VALUE_CHANGED);
    EXPECT_EQ(picker->getColor(), Color3B(0, 0, 255));
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(ControlColourPickerTest, DiscOutlivesTheTargetItDrewOn)
{
    // The picker has put the sheet's frames in the cache; it leaves the screen to the disc.
    makePicker()->removeFromParent();
    Node* drawnOn = Node::create();
    drawnOn->retain();
    ControlSaturationBrightnessPicker* disc =
        ControlSaturationBrightnessPicker::create(drawnOn, Vec2(0, 0));
    ASSERT_NE(disc, nullptr);
    addToScene(disc, Vec2(0, 0));
    watch(disc);
    drawnOn->release();
    // The frame empties the autorelease pool: the target goes, and with it its hold on the
    // sprites, which the disc must keep for itself.
    stepFrames(1);
    tap(40, 40);
    EXPECT_EQ(target->events(), (std::vector<int>{256}));
    EXPECT_GE(disc->getBackground()->getContentSize().width, 110);
}

class ControlColourPickerWithoutSheetTest : public test::ControlScreenFixture
{};

TEST_F(ControlColourPickerWithoutSheetTest, PickersRefuseToCreateWithOneLogLine)
{
    test::LogLines log;
    EXPECT_EQ(ControlColourPicker::create(), nullptr);
    EXPECT_EQ(ControlHuePicker::create(Node::create(), Vec2::ZERO), nullptr);
    EXPECT_EQ(ControlSaturationBrightnessPicker::create(Node::create(), Vec2::ZERO), nullptr);
    EXPECT_EQ(log.lines.size(), 3u);
}

} // namespace
} // namespace kite
