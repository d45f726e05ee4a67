/*
 * Tests key frames one at a time, without a file or a player: the state a new frame holds, the
 * action it makes for a given duration, and the easing wrapped around such an action. Actions are
 * applied to the fixture's node, whose properties are then read. Easing is measured by a probe
 * inside the wrapper, whose last received progress is compared with the engine's own tween
 * function.
 */
#include "kite/actions/EaseBezierAction.h"
#include "kite/actions/EaseElastic.h"
#include "kite/actions/EaseQuarticActionOut.h"
#include "kite/actions/RotateBy.h"
#include "kite/actions/RotateTo.h"
#include "kite/actions/TweenFunction.h"
#include "kite/editor-support/studio/ActionFadeFrame.h"
#include "kite/editor-support/studio/ActionMoveFrame.h"
#include "kite/editor-support/studio/ActionRotationFrame.h"
#include "kite/editor-support/studio/ActionScaleFrame.h"
#include "kite/editor-support/studio/ActionTintFrame.h"
#include "tests/actions/EaseFamilyRows.h"
#include "tests/actions/NodeActionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <typeinfo>

using namespace studio;
using kite::test::Probe;

namespace {

class ActionFrameTest : public kite::test::NodeActionFixture
{
protected:
    template <class Frame>
    Frame* make()
    {
        // The frame goes to the autorelease pool, so tests use the pointer without deleting it.
        auto* frame = new Frame();
        frame->autorelease();
        return frame;
    }

    // The progress the inner probe of an ease receives at time.
    float easedAt(kite::ActionInterval* eased, kite::ActionInterval* inner, float time)
    {
        // An action needs its target before it is updated. The cast is unchecked: inner must be a
        // Probe and the action that eased wraps, or the value read says nothing about the curve.
        eased->startWithTarget(node);
        eased->update(time);
        return static_cast<Probe*>(inner)->last;
    }
};

TEST_F(ActionFrameTest, NewFramesTakeTheirKindsRestingState)
{
    auto* move = make<ActionMoveFrame>();
    EXPECT_EQ(move->getPosition(), kite::Vec2(0, 0));
    auto* scale = make<ActionScaleFrame>();
    EXPECT_FLOAT_EQ(scale->getScaleX(), 1);
    EXPECT_FLOAT_EQ(scale->getScaleY(), 1);
    auto* rotation = make<ActionRotationFrame>();
    EXPECT_FLOAT_EQ(rotation->getRotation(), 0);
    auto* tint = make<ActionTintFrame>();
    EXPECT_EQ(tint->getColor(), kite::Color3B(255, 255, 255));
    auto* fade = make<ActionFadeFrame>();
    EXPECT_EQ(fade->getOpacity(), 255);

    // The array is indexed by frame type, so its order has to match the type numbers. A new type
    // that raises kKeyframeMax needs an entry here, or the loop reads past the end.
    const ActionFrame* frames[] = {move, scale, rotation, tint, fade};
    for (int type = 0; type < kKeyframeMax; ++type)
    {
        EXPECT_EQ(frames[type]->getFrameType(), type);
        EXPECT_EQ(frames[type]->getFrameIndex(), 0);
        EXPECT_EQ(frames[type]->getEasingType(), 0);
    }
}

TEST_F(ActionFrameTest, EachKindMakesTheActionThatReachesItsState)
{
    auto* move = make<ActionMoveFrame>();
    move->setPosition(kite::Vec2(30, -4));
    auto* scale = make<ActionScaleFrame>();
    scale->setScaleX(2);
    scale->setScaleY(0.5f);
    auto* tint = make<ActionTintFrame>();
    tint->setColor(kite::Color3B(10, 20, 30));
    auto* fade = make<ActionFadeFrame>();
    fade->setOpacity(128);
    EXPECT_EQ(fade->getOpacity(), 128);

    for (ActionFrame* frame : {static_cast<ActionFrame*>(move), static_cast<ActionFrame*>(scale),
                               static_cast<ActionFrame*>(tint), static_cast<ActionFrame*>(fade)})
    {
        kite::ActionInterval* action = frame->getAction(2);
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), 2);
        // The four actions change different properties of the one node, so they can be applied in
        // turn and checked together afterwards.
        apply(action, {1});
    }
    EXPECT_EQ(node->getPosition(), kite::Vec2(30, -4));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getColor(), kite::Color3B(10, 20, 30));
    EXPECT_EQ(node->getOpacity(), 128);
}

// Any opacity a file gives reads back as written, and the fade takes its low byte.
TEST_F(ActionFrameTest, AFadeFrameKeepsAnyWholeOpacity)
{
    const struct
    {
        int opacity;
        // The low eight bits of opacity: INT_MAX ends in 0xFF and gives 255, INT_MIN ends in 0x00
        // and gives 0. 16777217 is 2^24 + 1, which a float cannot hold, so a getter that went
        // through float would return 16777216.
        uint8_t faded;
    } cases[] = {{128, 128}, {INT_MAX, 255}, {INT_MIN, 0}, {16777217, 1}, {-1, 255}};
    for (const auto& each : cases)
    {
        auto* fade = make<ActionFadeFrame>();
        fade->setOpacity(each.opacity);
        EXPECT_EQ(fade->getOpacity(), each.opacity);
        // The node starts far from the expected value, so a fade that did nothing fails even when
        // 0 is expected.
        node->setOpacity(each.faded == 0 ? 255 : 0);
        apply(fade->getAction(1), {1});
        EXPECT_EQ(node->getOpacity(), each.faded) << each.opacity;
    }
}

TEST_F(ActionFrameTest, RotationTurnsByTheDifferenceOnlyFromAnotherRotation)
{
    auto* rotation = make<ActionRotationFrame>();
    rotation->setRotation(90);
    auto* source = make<ActionRotationFrame>();
    source->setRotation(30);

    // A start of 100 tells the two kinds of action apart: turning by 90 - 30 = 60 ends at 160,
    // turning to 90 ends at 90.
    node->setRotation(100);
    kite::ActionInterval* by = rotation->getAction(1, source);
    ASSERT_NE(dynamic_cast<kite::RotateBy*>(by), nullptr);
    apply(by, {1});
    EXPECT_FLOAT_EQ(node->getRotation(), 160);

    // No source, or one without a rotation of its own (scripts may pass any frame): turn to 90.
    kite::test::LogCapture log;
    ActionFrame* notRotations[] = {nullptr, make<ActionMoveFrame>(), make<ActionFrame>()};
    for (ActionFrame* other : notRotations)
    {
        // The previous pass left the node at 90, so without this reset an action that did nothing
        // would pass.
        node->setRotation(100);
        kite::ActionInterval* to = rotation->getAction(1, other);
        ASSERT_NE(dynamic_cast<kite::RotateTo*>(to), nullptr);
        apply(to, {1});
        EXPECT_FLOAT_EQ(node->getRotation(), 90);
    }
    EXPECT_TRUE(log.contains("no rotation frame")) << log.text();
}

TEST_F(ActionFrameTest, ABaseFrameHasNoActionAndNullStaysNull)
{
    kite::test::LogCapture log;
    auto* frame = make<ActionFrame>();
    EXPECT_EQ(frame->getAction(1), nullptr);
    EXPECT_EQ(frame->getAction(1, make<ActionMoveFrame>()), nullptr);
    EXPECT_TRUE(log.contains("Need a definition of <getAction> for ActionFrame")) << log.text();
    // Type 5 wraps a real action, so the null result shows that a missing one is caught before an
    // ease is built around it.
    frame->setEasingType(5);
    EXPECT_EQ(frame->getEasingAction(nullptr), nullptr);
}

// Tween types are the engine's tween-curve numbers: each wrapped action follows the curve that
// the tween function gives for the same number.
TEST_F(ActionFrameTest, EasingTypesFollowTheTweenCurveOfTheSameNumber)
{
    auto* frame = make<ActionMoveFrame>();
    for (int type = 1; type <= 30; ++type)
    {
        SCOPED_TRACE(type);
        frame->setEasingType(type);
        Probe* inner = Probe::create(1);
        kite::ActionInterval* eased = frame->getEasingAction(inner);
        ASSERT_NE(eased, inner);
        for (float time : {0.2f, 0.7f})
            EXPECT_NEAR(easedAt(eased, inner, time),
                        kite::TweenFunction::tweenTo(time, type, nullptr), 1e-5);
        if (type >= 22 && type <= 24)
        {
            auto* elastic = dynamic_cast<kite::EaseElastic*>(eased);
            ASSERT_NE(elastic, nullptr);
            EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.3f);
        }
    }
    // typeid compares the exact class, so another ease that follows the same curve fails here.
    frame->setEasingType(11);
    Probe* inner = Probe::create(1);
    EXPECT_EQ(typeid(*frame->getEasingAction(inner)), typeid(kite::EaseQuarticActionOut));

    // These numbers border the eased ones: 0 and 31 lie on either side of 1 to 30, and -2 lies
    // just below the custom curve's -1. Each gives back the same pointer, unwrapped.
    for (int linear : {0, 31, -2})
    {
        frame->setEasingType(linear);
        EXPECT_EQ(frame->getEasingAction(inner), inner) << linear;
    }
}

TEST_F(ActionFrameTest, ACustomCurveNeedsAllFourParametersInOrder)
{
    auto* frame = make<ActionMoveFrame>();
    frame->setEasingType(-1);
    // Five values are set and then four, so the exact comparison shows that a second call replaces
    // the list and leaves no fifth value behind.
    frame->setEasingParameter({0.9f, 0.8f, 0.7f, 0.6f, 0.5f});
    frame->setEasingParameter({0.0f, 0.1f, 0.95f, 1.0f});
    ASSERT_EQ(frame->getEasingParameter(), (std::vector<float>{0.0f, 0.1f, 0.95f, 1.0f}));

    Probe* inner = Probe::create(1);
    kite::ActionInterval* eased = frame->getEasingAction(inner);
    ASSERT_NE(dynamic_cast<kite::EaseBezierAction*>(eased), nullptr);
    // The tween function takes four x, y pairs. The frame's parameters fill the second slot of
    // each pair in order, and the first slots stay 0.
    const float controls[] = {0, 0.0f, 0, 0.1f, 0, 0.95f, 0, 1.0f};
    for (float time : {0.25f, 0.6f})
        EXPECT_NEAR(easedAt(eased, inner, time), kite::TweenFunction::tweenTo(time, -1, controls),
                    1e-5);

    frame->setEasingParameter({0.0f, 0.1f, 0.95f});
    EXPECT_EQ(frame->getEasingAction(inner), inner);
}

} // namespace
