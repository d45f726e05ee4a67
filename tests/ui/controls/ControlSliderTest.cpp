/*
 * Drives a slider on a live scene with simulated touches and setter calls, then checks its value,
 * its thumb sprites, the events it sent and the pixels it drew. The fixture registers its
 * recording target before it initialises the slider, so the first value event is recorded too, and
 * tests that look at later events clear the record first. Touch points are given in the slider's
 * own space and turned into view positions just before use. Table tests that need a slider build a
 * fresh one per row and remove it at the end.
 */
#include "kite/ui/controls/ControlSlider.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <functional>

namespace kite {
namespace {

using extension::ControlSlider;

using test::kControlBlue;
using test::kControlGreen;
using test::kControlGrey;
using test::readPixelRGBA;

// A 0..1 slider on a 40 x 10 grey track with a green progress bar and a 2-wide blue thumb, centred
// on the view, watched from before its initialisation.
class ControlSliderTest : public test::ControlScreenFixture
{
protected:
    ControlSlider* slider()
    {
        // Built by hand because the target has to be registered between construction and
        // initialisation: added later, it would miss the value event that initialisation sends.
        // The autorelease pool holds the slider until the scene takes it as a child.
        auto* made = new ControlSlider();
        made->autorelease();
        watch(made);
        EXPECT_TRUE(made->initWithSprites(solidSprite("track.png", 40, 10, kControlGrey),
                                          solidSprite("progress.png", 40, 10, kControlGreen),
                                          solidSprite("thumb.png", 2, 10, kControlBlue)));
        addToScene(made, Vec2(32, 24));
        return made;
    }

    // A point of the slider's own space in the view.
    static Vec2 onView(ControlSlider* slider, float x)
    {
        // Half the height keeps the point on the middle of the track, so tests vary x alone. With
        // the 40-wide slider centred at 32, x = 20 becomes view x 32.
        return slider->convertToWorldSpace(Vec2(x, slider->getContentSize().height / 2));
    }

    void tapAt(ControlSlider* slider, float x)
    {
        const Vec2 point = onView(slider, x);
        tap(point.x, point.y);
    }
};

TEST_F(ControlSliderTest, NewSliderStartsAtZeroAndATouchInTheMiddleGivesAHalf)
{
    ControlSlider* control = slider();
    EXPECT_EQ(control->getValue(), 0);
    // This one event comes from initialisation; no setter has been called yet.
    EXPECT_EQ(target->events(), (std::vector<int>{256}));
    EXPECT_EQ(control->getMaximumAllowedValue(), 1);
    // 20 of 40 points along a range of 0..1 gives 0.5.
    tapAt(control, 20);
    EXPECT_FLOAT_EQ(control->getValue(), 0.5f);
    EXPECT_FALSE(control->isSelected());
    EXPECT_TRUE(control->getThumbSprite()->isVisible());
}

TEST_F(ControlSliderTest, SettersKeepTheRangeInOrder)
{
    struct Row
    {
        const char* label;
        std::function<void(ControlSlider*)> change;
        // The range and the allowed limits are listed apart because a setter can push the far end
        // of the range without moving that end's allowed limit.
        float value, minimum, maximum, minimumAllowed, maximumAllowed;
    };
    // A bound that meets or passes the other pushes it one unit away. Maximum 0 reaches the
    // minimum 0, so the minimum becomes -1; minimum 3 passes the maximum 1, so the maximum becomes
    // 4. Only the allowed limit on the side that was set follows: the last row leaves the allowed
    // maximum at 1.
    const Row rows[] = {
        {"value above the range", [](ControlSlider* s) { s->setValue(5); }, 1, 0, 1, 0, 1},
        {"maximum 0", [](ControlSlider* s) { s->setMaximumValue(0); }, 0, -1, 0, 0, 0},
        {"minimum 3", [](ControlSlider* s) { s->setMinimumValue(3); }, 3, 3, 4, 3, 1},
    };
    for (const Row& row : rows)
    {
        ControlSlider* control = slider();
        // Drops the event from initialisation, so what is recorded below comes from the setter.
        target->calls.clear();
        row.change(control);
        EXPECT_EQ(control->getValue(), row.value) << row.label;
        EXPECT_EQ(control->getMinimumValue(), row.minimum) << row.label;
        EXPECT_EQ(control->getMaximumValue(), row.maximum) << row.label;
        EXPECT_EQ(control->getMinimumAllowedValue(), row.minimumAllowed) << row.label;
        EXPECT_EQ(control->getMaximumAllowedValue(), row.maximumAllowed) << row.label;
        // Every change of value is announced, whether it moved or not.
        EXPECT_FALSE(target->calls.empty()) << row.label;
        control->removeFromParent();
    }
}

TEST_F(ControlSliderTest, TouchesMapAlongTheTrackAndCatchTheThumbHalfPastEitherEnd)
{
    struct Row
    {
        float x;
        bool claimed;
        float value;
    };
    // Range 0..100 on a track 40 wide; the thumb is 2 wide, so 1 past either end still catches.
    const Row rows[] = {
        {20, true, 50}, {-0.5f, true, 0}, {40.5f, true, 100}, {-3, false, 0}, {43, false, 0},
    };
    for (const Row& row : rows)
    {
        ControlSlider* control = slider();
        control->setMinimumValue(0);
        control->setMaximumValue(100);
        // The range setters announce the value as well, which would look like a claimed touch.
        target->calls.clear();
        tapAt(control, row.x);
        EXPECT_EQ(!target->calls.empty(), row.claimed) << row.x;
        EXPECT_FLOAT_EQ(control->getValue(), row.value) << row.x;
        // The next row's slider is placed at the same spot, so this one must not stay there to
        // take its tap.
        control->removeFromParent();
    }
}

TEST_F(ControlSliderTest, DisabledSliderDimsItsThumbAndClaimsNothing)
{
    ControlSlider* control = slider();
    control->setEnabled(false);
    EXPECT_EQ(control->getThumbSprite()->getOpacity(), 128);
    target->calls.clear();
    tapAt(control, 20);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_EQ(control->getValue(), 0);
}

TEST_F(ControlSliderTest, CancelledTouchRestoresTheIdleThumbWithoutAFinalValue)
{
    ControlSlider* control = slider();
    const Vec2 point = onView(control, 10);
    // Pressing swaps the idle thumb for the selected one; the cancel below has to swap them back.
    touchBegin(point.x, point.y);
    EXPECT_TRUE(control->isSelected());
    EXPECT_FALSE(control->getThumbSprite()->isVisible());
    // Forgets what the press itself sent, so the last check sees just what the cancel sends.
    target->calls.clear();
    touchCancel(point.x, point.y);
    EXPECT_FALSE(control->isSelected());
    EXPECT_TRUE(control->getThumbSprite()->isVisible());
    EXPECT_FALSE(control->getSelectedThumbSprite()->isVisible());
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(ControlSliderTest, ZeroWidthTrackMapsEveryTouchToTheMinimum)
{
    auto* control = ControlSlider::create(solidSprite("flat.png", 1, 10, kControlGrey),
                                          solidSprite("p.png", 1, 10, kControlGreen),
                                          solidSprite("t.png", 10, 10, kControlBlue));
    // The width is taken away after creation, so mapping the tap would divide by a zero track
    // width. The value and the thumb position must come out as 0, not NaN.
    control->getBackgroundSprite()->setContentSize(Size(0, 10));
    addToScene(control, Vec2(32, 24));
    tap(32, 24);
    EXPECT_EQ(control->getValue(), 0);
    EXPECT_EQ(control->getThumbSprite()->getPositionX(), 0);
}

TEST_F(ControlSliderTest, CreatesRefuseMissingSprites)
{
    struct Row
    {
        const char* label;
        std::function<ControlSlider*()> create;
    };
    const Row rows[] = {
        {"no progress",
         [this] {
             return ControlSlider::create(solidSprite("a.png", 4, 4, kControlGrey), nullptr,
                                          solidSprite("b.png", 4, 4, kControlGrey));
         }},
        {"no thumb",
         [this] {
             return ControlSlider::create(solidSprite("a.png", 4, 4, kControlGrey),
                                          solidSprite("b.png", 4, 4, kControlGrey), nullptr);
         }},
        {"no selected thumb",
         [this] {
             return ControlSlider::create(solidSprite("a.png", 4, 4, kControlGrey),
                                          solidSprite("b.png", 4, 4, kControlGrey),
                                          solidSprite("c.png", 4, 4, kControlGrey), nullptr);
         }},
    };
    for (const Row& row : rows)
    {
        // The sink lives for one row, so its count covers a single refusal.
        test::LogLines log;
        EXPECT_EQ(row.create(), nullptr) << row.label;
        EXPECT_EQ(log.lines.size(), 1u) << row.label;
    }
}

TEST_F(ControlSliderTest, ProgressShowsLeftOfTheThumbOnly)
{
    ControlSlider* control = slider();
    control->setValue(0.5f);
    // The pixels show the new value only after a frame has been drawn with it.
    stepFrames(1);
    // At 0.5 the thumb stands at x = 20, so 10 lies over the progress bar and 30 over the bare
    // track.
    const Vec2 left = onView(control, 10);
    const Vec2 right = onView(control, 30);
    EXPECT_TRUE(test::isNearRGB(readPixelRGBA(int(left.x), int(left.y)), 0, 255, 0));
    EXPECT_TRUE(test::isNearRGB(readPixelRGBA(int(right.x), int(right.y)), 128, 128, 128));
}

} // namespace
} // namespace kite
