/*
 * Checks how a two-part stepper turns taps, holds, drags and cancelled touches into value steps
 * and events. The tests press the middle of a half, advance the scheduler in fixed frames and
 * compare the value with the number of repeats due by then. A hold steps by timer and once more on
 * release, while a cancel adds no step. The frame count runs from the start of a test, so timed
 * tests press before they step and ask for rising frame numbers.
 */
#include "kite/text/Label.h"
#include "kite/ui/controls/ControlStepper.h"
#include "tests/ui/controls/ControlTestSupport.h"

namespace kite {
namespace {

using extension::ControlStepper;

using test::kControlWhite;

// A stepper of two 20 x 20 halves on the view; frames step by 0.05 s. The scheduler starts a
// timer's clock on the first frame after it is scheduled, so each repeat lands one frame after its
// time from the touch: 0.45 s is frame 10.
class ControlStepperTest : public test::ControlScreenFixture
{
protected:
    ControlStepper* makeStepper()
    {
        ControlStepper* made =
            ControlStepper::create(solidSprite("minus.png", 20, 20, kControlWhite),
                                   solidSprite("plus.png", 20, 20, kControlWhite));
        addToScene(made, Vec2(32, 24));
        // The target is added after creation, so the record starts with what the test itself does.
        watch(made);
        return made;
    }

    // The halves span x 0..20 and 20..40, so 10 and 30 are their middles.
    Vec2 minus(ControlStepper* stepper) { return stepper->convertToWorldSpace(Vec2(10, 10)); }
    Vec2 plus(ControlStepper* stepper) { return stepper->convertToWorldSpace(Vec2(30, 10)); }

    void tapAt(const Vec2& point) { tap(point.x, point.y); }

    // Steps to the frame after the touch began.
    void runUntil(int frame)
    {
        // Steps just the difference: after runUntil(6), runUntil(20) runs 14 frames. A frame below
        // the current count would ask for a negative number of steps.
        stepFrames(frame - elapsed, 0.05);
        elapsed = frame;
    }

    int elapsed = 0;
};

TEST_F(ControlStepperTest, NewStepperCountsZeroToAHundredInOnes)
{
    ControlStepper* stepper = makeStepper();
    EXPECT_EQ(stepper->getValue(), 0);
    EXPECT_EQ(stepper->getMinimumValue(), 0);
    EXPECT_EQ(stepper->getMaximumValue(), 100);
    // At the minimum without wrapping there is nothing to subtract, so the minus label takes the
    // lighter grey while plus stays dark.
    EXPECT_EQ(stepper->getMinusLabel()->getColor(), Color3B(147, 147, 147));
    EXPECT_EQ(stepper->getPlusLabel()->getColor(), Color3B(55, 55, 55));
    tapAt(plus(stepper));
    EXPECT_EQ(stepper->getValue(), 1);
    EXPECT_EQ(target->events(), (std::vector<int>{256}));
}

TEST_F(ControlStepperTest, HoldingPlusRepeatsSlowlyThenFastAndStepsOnceMoreOnRelease)
{
    ControlStepper* stepper = makeStepper();
    const Vec2 point = plus(stepper);
    touchBegin(point.x, point.y);
    // (frame, steps taken by then): at 0.45, 0.9, 1.35, 1.8 and 2.25 s, then every 0.15 s.
    const std::pair<int, int> checks[] = {
        {9, 0},  {10, 1}, {18, 1}, {19, 2}, {27, 2}, {28, 3}, {36, 3},
        {37, 4}, {45, 4}, {46, 5}, {48, 5}, {49, 6}, {51, 6}, {52, 7},
    };
    // The first repeat is due after 0.45 / 0.05 = 9 frames and lands on frame 10; the slow ones
    // follow 9 frames apart, at 19, 28, 37 and 46. The fast ones come every 3 frames, at 49 and
    // 52. Checking the frame before each step as well catches a repeat that comes early.
    for (const auto& [time, steps] : checks)
    {
        runUntil(time);
        EXPECT_EQ(stepper->getValue(), steps) << "at " << time;
        // One event per step also shows that the press alone sends nothing.
        EXPECT_EQ(target->calls.size(), size_t(steps)) << "at " << time;
    }
    touchEnd(point.x, point.y);
    EXPECT_EQ(stepper->getValue(), 8);
    // Eighteen frames would hold six fast repeats, so an unchanged value shows that the release
    // stopped the timer.
    runUntil(70);
    EXPECT_EQ(stepper->getValue(), 8);
}

TEST_F(ControlStepperTest, BoundsWrapOrHold)
{
    struct Row
    {
        const char* label;
        bool wraps;
        double start;
        bool pressPlus;
        double value;
    };
    const Row rows[] = {
        {"wraps past the maximum", true, 100, true, 0},
        {"wraps below the minimum", true, 0, false, 100},
        {"holds at the maximum", false, 100, true, 100},
        {"holds at the minimum", false, 0, false, 0},
    };
    for (const Row& row : rows)
    {
        ControlStepper* stepper = makeStepper();
        stepper->setWraps(row.wraps);
        stepper->setValue(row.start);
        target->calls.clear();
        const Vec2 point = row.pressPlus ? plus(stepper) : minus(stepper);
        touchBegin(point.x, point.y);
        // A bound leaves nothing to repeat.
        stepFrames(20, 0.05);
        // Twenty frames are 1 s, well past the first repeat at 0.45 s. The part is already
        // cleared, yet the release below still makes its one step.
        EXPECT_EQ(stepper->getTouchedPart(), ControlStepper::StepperPart::NONE) << row.label;
        touchEnd(point.x, point.y);
        EXPECT_EQ(stepper->getValue(), row.value) << row.label;
        // The release sends one event even where the value is held and does not move.
        EXPECT_EQ(target->events(), (std::vector<int>{256})) << row.label;
        // With wrapping on, neither direction is blocked at a bound, so both labels stay dark.
        if (row.wraps)
        {
            EXPECT_EQ(stepper->getMinusLabel()->getColor(), Color3B(55, 55, 55)) << row.label;
            EXPECT_EQ(stepper->getPlusLabel()->getColor(), Color3B(55, 55, 55)) << row.label;
        }
        stepper->removeFromParent();
    }
}

TEST_F(ControlStepperTest, DraggingOutStopsTheRepeatAndBackInRestartsItsDelay)
{
    ControlStepper* stepper = makeStepper();
    const Vec2 point = plus(stepper);
    touchBegin(point.x, point.y);
    runUntil(6);
    // Leaves at frame 6, before the first repeat was due at 10.
    touchMove(1, 1);
    runUntil(20);
    EXPECT_EQ(stepper->getValue(), 0);
    touchMove(point.x, point.y);
    // Coming back in at frame 20 starts the full delay again, so the next step is due at 20 + 10 =
    // 30, not at once.
    runUntil(29);
    EXPECT_EQ(stepper->getValue(), 0);
    runUntil(30);
    EXPECT_EQ(stepper->getValue(), 1);
    touchCancel(point.x, point.y);
    runUntil(60);
    // The cancel stopped the repeat and untinted, with no final step.
    EXPECT_EQ(stepper->getValue(), 1);
    EXPECT_EQ(stepper->getPlusSprite()->getColor(), Color3B::WHITE);
}

TEST_F(ControlStepperTest, SilentSetSendsNothingAndAMissingSpriteIsRefused)
{
    ControlStepper* stepper = makeStepper();
    stepper->setValueWithSendingEvent(5, false);
    EXPECT_EQ(stepper->getValue(), 5);
    EXPECT_TRUE(target->calls.empty());
    test::LogLines log;
    EXPECT_EQ(ControlStepper::create(nullptr, solidSprite("p.png", 4, 4, kControlWhite)), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
} // namespace kite
