/*
 * Exercises a switch through setters, taps, drags and disabling, and checks its value, the
 * position of the sliding strip behind the mask, the events sent and the pixels shown. A tap flips
 * the value at once and lets the strip follow over several frames, while a drag moves the strip
 * with the finger and takes the value from the side where it ends. The switch starts on and is
 * watched only after creation, so the record begins with the test's own actions.
 */
#include "kite/text/Label.h"
#include "kite/ui/controls/ControlSwitch.h"
#include "kite/ui/controls/ControlSwitchSprite.h"
#include "tests/ui/controls/ControlTestSupport.h"

namespace kite {
namespace {

using extension::ControlSwitch;

using test::kControlBlue;
using test::kControlGreen;
using test::kControlWhite;
using test::readPixelRGBA;

// A switch under a 40 x 20 mask: green on sprite, red off sprite (both 40 x 20), a 20 x 20 blue
// thumb; centred on the view, so its own space starts at (12, 14).
class ControlSwitchTest : public test::ControlScreenFixture
{
protected:
    ControlSwitch* makeSwitch()
    {
        ControlSwitch* made =
            ControlSwitch::create(solidSprite("mask.png", 40, 20, kControlWhite),
                                  solidSprite("on.png", 40, 20, kControlGreen),
                                  solidSprite("off.png", 40, 20, test::kOpaqueRed),
                                  solidSprite("thumb.png", 20, 20, kControlBlue));
        addToScene(made, Vec2(32, 24));
        watch(made);
        return made;
    }

    // The left edge of the mask in the view: 32 - 40 / 2 = 12. Touch points are written as offsets
    // from it, so kLeft + 20 is the exact middle.
    static constexpr float kLeft = 12;
    static constexpr float kMiddleY = 24;
};

TEST_F(ControlSwitchTest, SettingTheSameValueStillSends)
{
    ControlSwitch* control = makeSwitch();
    control->setOn(false);
    control->setOn(false);
    // The first call changes the value and the second does not, yet both send.
    EXPECT_EQ(target->events(), (std::vector<int>{256, 256}));
    EXPECT_FALSE(control->isOn());
    // No frame has been stepped, so setOn puts the strip in its place directly, unlike a tap.
    EXPECT_EQ(control->getSwitchSprite()->getSliderXPosition(),
              control->getSwitchSprite()->getOffPosition());
}

TEST_F(ControlSwitchTest, TapTogglesWithATweenOfAFifthOfASecond)
{
    ControlSwitch* control = makeSwitch();
    extension::ControlSwitchSprite* strip = control->getSwitchSprite();
    tap(kLeft + 10, kMiddleY);
    EXPECT_FALSE(control->isOn());
    // The event goes out with the tap, before the strip has started to move.
    EXPECT_EQ(target->events(), (std::vector<int>{256}));
    stepFrames(6);
    // After six frames the strip is still on its way; the off position is the smaller x. Seven
    // more frames carry it to the end.
    EXPECT_GT(strip->getSliderXPosition(), strip->getOffPosition());
    stepFrames(7);
    EXPECT_EQ(strip->getSliderXPosition(), strip->getOffPosition());
}

TEST_F(ControlSwitchTest, DragsSettleOnTheSideWhereTheyEnd)
{
    struct Row
    {
        const char* label;
        bool startOn;
        float moveTo;
        // The release point differs from the last move in the first two rows, which shows that the
        // release decides.
        float endAt;
        bool on;
        float stripAfterMove; // 0 the on position, -1 the off position
    };
    // Half of the 40-wide mask is kLeft + 20. That point itself counts as on, and one point to its
    // left counts as off.
    const Row rows[] = {
        {"ends at exactly half", false, kLeft + 5, kLeft + 20, true, -1},
        {"ends left of half", true, kLeft + 5, kLeft + 19, false, -1},
        {"far past the left", true, -100, -100, false, -1},
        {"far past the right", false, 200, 200, true, 0},
    };
    for (const Row& row : rows)
    {
        ControlSwitch* control = makeSwitch();
        control->setOn(row.startOn);
        extension::ControlSwitchSprite* strip = control->getSwitchSprite();
        touchBegin(kLeft + 10, kMiddleY);
        touchMove(row.moveTo, kMiddleY);
        EXPECT_TRUE(control->hasMoved()) << row.label;
        const float expectedStrip =
            row.stripAfterMove == 0 ? strip->getOnPosition() : strip->getOffPosition();
        // The strip is compared just for moves far outside the mask, where it has to be held at
        // its end position. A nearer move may leave it between the two ends.
        if (row.moveTo < 0 || row.moveTo > 100)
            EXPECT_EQ(strip->getSliderXPosition(), expectedStrip) << row.label;
        touchEnd(row.endAt, kMiddleY);
        EXPECT_EQ(control->isOn(), row.on) << row.label;
        // The next row puts its switch in the same place, so this one must be out of the way of
        // its touches.
        control->removeFromParent();
    }
}

TEST_F(ControlSwitchTest, DisabledSwitchDimsClaimsNothingAndKeepsItsState)
{
    ControlSwitch* control = makeSwitch();
    // A plain control changes its state when disabled; the switch keeps the one it had, so it is
    // saved here for comparison.
    const auto state = control->getState();
    control->setEnabled(false);
    EXPECT_EQ(control->getSwitchSprite()->getOpacity(), 128);
    EXPECT_EQ(control->getState(), state);
    tap(kLeft + 10, kMiddleY);
    // The same tap turns an enabled switch off, so still being on shows that it was ignored.
    EXPECT_TRUE(control->isOn());
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(ControlSwitchTest, LabelsAreOptionalAndMissingSpritesAreRefused)
{
    Label* on = Label::createWithSystemFont("on", "DejaVu Sans", 8);
    Label* off = Label::createWithSystemFont("off", "DejaVu Sans", 8);
    EXPECT_NE(ControlSwitch::create(solidSprite("m.png", 40, 20, kControlWhite),
                                    solidSprite("a.png", 40, 20, kControlGreen),
                                    solidSprite("b.png", 40, 20, kControlGreen),
                                    solidSprite("c.png", 20, 20, kControlBlue), on, off),
              nullptr);
    // Opened after the successful creation, so the count covers the refusal alone.
    test::LogLines log;
    EXPECT_EQ(ControlSwitch::create(solidSprite("m.png", 40, 20, kControlWhite), nullptr,
                                    solidSprite("b.png", 40, 20, kControlGreen),
                                    solidSprite("c.png", 20, 20, kControlBlue)),
              nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ControlSwitchTest, TheMaskShowsTheSideOfTheValueAndHidesTheRestOfTheStrip)
{
    ControlSwitch* control = makeSwitch();
    stepFrames(1);
    // On, the on sprite fills the left half of the mask; off, the off sprite fills the right half.
    // Local x 10 and 30 are the middles of those halves.
    EXPECT_TRUE(test::isNearRGB(readPixelRGBA(int(kLeft) + 10, int(kMiddleY)), 0, 255, 0));
    // The off sprite lies right of the mask while on: nothing of it shows there.
    EXPECT_TRUE(test::isNearRGB(readPixelRGBA(int(kLeft) + 50, int(kMiddleY)), 0, 0, 0));
    control->setOn(false);
    stepFrames(1);
    EXPECT_TRUE(test::isNearRGB(readPixelRGBA(int(kLeft) + 30, int(kMiddleY)), 255, 0, 0));
    // Local x 50 is 10 points past the mask's right edge in both states, so the strip must stay
    // cut off there after it has slid too.
    EXPECT_TRUE(test::isNearRGB(readPixelRGBA(int(kLeft) + 50, int(kMiddleY)), 0, 0, 0));
}

} // namespace
} // namespace kite
