/*
 * Checks jumps, Bezier curves, skews and tints against positions, angles and colours worked out by
 * hand. Most tests use apply() to start an action on the fixture's node and feed it progress
 * values directly, so no scene or clock is involved. A start takes its origin from the node's
 * current state, which makes the order of setPosition, start and update matter. runTogether
 * instead steps real frames, for actions that share a node and must add up.
 */
#include "kite/actions/BezierBy.h"
#include "kite/actions/BezierTo.h"
#include "kite/actions/JumpBy.h"
#include "kite/actions/JumpTo.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/SkewBy.h"
#include "kite/actions/SkewTo.h"
#include "kite/actions/TintBy.h"
#include "kite/scene/Scene.h"
#include "tests/actions/NodeActionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <typeinfo>

using namespace kite;

namespace {

// Jumps, curves, skews and tints, applied by hand (start, then progress values) or run through the
// frames of a running scene where moves must stack.
class PathActionTest : public test::NodeActionFixture
{
protected:
    // Runs the actions together for one second of frames on a node in a running scene.
    void runTogether(std::initializer_list<FiniteTimeAction*> actions)
    {
        Scene* scene = Scene::create();
        runWithScene(scene);
        // The node has to be in the running scene, as its actions would otherwise stay paused.
        scene->addChild(node);
        for (FiniteTimeAction* action : actions)
            node->runAction(action);
        // The first frame applies 0 and the next four bring a one second action to its end. The
        // sixth is spare and must not move the node any further.
        stepFrames(6, 0.25); // the first frame of an action applies progress 0
    }
};

TEST_F(PathActionTest, JumpsHopOverTheirPath)
{
    // Two jumps in one second take half a second each, so the peaks of 50 come at 0.25 and 0.75
    // and the node is back on the ground at 0.5 and 1.
    struct
    {
        float time;
        float y;
    } heights[] = {{0.25f, 50}, {0.5f, 0}, {0.75f, 50}, {1, 0}};
    JumpBy* jump = JumpBy::create(1, Vec2(0, 0), 50, 2);
    // Started once, outside the loop, so the heights are measured from one origin and not from the
    // previous update.
    jump->startWithTarget(node);
    for (const auto& expected : heights)
    {
        jump->update(expected.time);
        EXPECT_NEAR(node->getPositionY(), expected.y, 1e-4) << expected.time;
    }

    node->setPosition(Vec2(10, 10));
    apply(JumpTo::create(1, Vec2(40, 0), 30, 3), {1});
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
    // The reverse moves by (-20, -5) from (40, 0). Halfway that gives x = 40 - 10 = 30, and y =
    // -2.5 plus the full height of 30, as a single jump peaks there.
    apply(JumpBy::create(1, Vec2(20, 5), 30, 1)->reverse(), {0.5f});
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 30 - 2.5f, 1e-4);
    // An absolute jump does not know where it came from, so it has no reverse and callers must
    // expect null.
    EXPECT_EQ(JumpTo::create(1, Vec2(1, 1), 1, 1)->reverse(), nullptr);
}

TEST_F(PathActionTest, AJumpAlongsideAMoveEndsHigher)
{
    runTogether({JumpBy::create(1, Vec2(30, 0), 40, 2), MoveBy::create(1, Vec2(0, 20))});
    // Both actions write the node's position in the same frames. The result (30, 20) needs each to
    // keep what the other added; if they wrote from their own start alone, the last one would win.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-4);
}

TEST_F(PathActionTest, ANegativeJumpCountIsRefusedAndNeverMovesTheNode)
{
    node->setPosition(Vec2(7, 8));
    for (bool absolute : {false, true})
    {
        test::LogCapture log;
        JumpBy* jump = absolute ? JumpTo::create(1, Vec2(100, 100), 30, -1)
                                : JumpBy::create(1, Vec2(100, 100), 30, -1);
        // A refused action is still an object that can be run, not null, so code that passes it
        // straight to runAction keeps working.
        ASSERT_NE(jump, nullptr);
        EXPECT_TRUE(log.contains(absolute ? "JumpTo: negative jump count -1"
                                          : "JumpBy: negative jump count -1"))
            << log.text();
        // Tried in mid-flight and at the end, because a jump could leave the node in place at one
        // of them and still move it at the other.
        apply(jump, {0.3f, 1});
        EXPECT_EQ(node->getPosition(), Vec2(7, 8));
        apply(jump->clone(), {1});
        EXPECT_EQ(node->getPosition(), Vec2(7, 8)) << "a copy is as refused";
    }
}

TEST_F(PathActionTest, BezierCurvesEndAtTheirEndAndReverseAlongTheSameCurve)
{
    // The end point comes first, then the two control points. BezierBy takes them relative to the
    // start, which is why a node at (10, 20) ends at (110, 20).
    BezierConfig config{Vec2(100, 0), Vec2(0, 80), Vec2(100, 80)};
    node->setPosition(Vec2(10, 20));
    BezierBy* curve = BezierBy::create(1, config);
    apply(curve, {1});
    EXPECT_EQ(node->getPosition(), Vec2(110, 20));

    // The reverse started at the end walks the forward curve backwards.
    BezierBy* forward = curve->clone();
    BezierBy* backward = curve->reverse();
    Node* probe = Node::create();
    // Started once, at the end of the forward curve. The loop then only updates it, so it must
    // work from the position it recorded here.
    backward->startWithTarget(node);
    for (float s : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f})
    {
        // The forward curve is started again on each pass and takes its origin from the probe, so
        // the probe must be put back first.
        probe->setPosition(Vec2(10, 20));
        forward->startWithTarget(probe);
        forward->update(1 - s);
        backward->update(s);
        EXPECT_NEAR(node->getPositionX(), probe->getPositionX(), 1e-4) << s;
        EXPECT_NEAR(node->getPositionY(), probe->getPositionY(), 1e-4) << s;
    }

    node->setPosition(Vec2(50, 50));
    apply(BezierTo::create(1, config), {0.5f});
    // From (50, 50) to (100, 0) with control points (0, 80) and (100, 80), the weights at the
    // midpoint are 1/8, 3/8, 3/8 and 1/8. So x = 6.25 + 0 + 37.5 + 12.5 = 56.25 and y = 6.25 + 30
    // + 30 + 0 = 66.25.
    EXPECT_NEAR(node->getPositionX(), 56.25f, 1e-4) << "absolute points, relative to the start";
    EXPECT_NEAR(node->getPositionY(), 66.25f, 1e-4);
    EXPECT_EQ(BezierTo::create(1, config)->reverse(), nullptr);
}

TEST_F(PathActionTest, SkewsStartWithinATurnAndTakeTheShortWay)
{
    node->setSkewX(200);
    node->setSkewY(200);
    SkewTo* skew = SkewTo::create(1, 0, 0);
    // Progress 0 writes the reduced start angles to the node, so the two reductions can be read
    // before any skewing takes place.
    apply(skew, {0});
    EXPECT_FLOAT_EQ(node->getSkewX(), 20) << "x reduces by 180";
    EXPECT_FLOAT_EQ(node->getSkewY(), 200) << "y reduces by 360";
    skew->update(1);
    EXPECT_FLOAT_EQ(node->getSkewX(), 0);
    // The way from 200 to 0 is -200, longer than half a turn. Adding 360 gives 160, so y ends at
    // 200 + 160 = 360, the same angle as 0.
    EXPECT_FLOAT_EQ(node->getSkewY(), 360) << "-200 is brought to +160";
    EXPECT_EQ(skew->reverse(), nullptr);

    node->setSkewX(10);
    node->setSkewY(-20);
    SkewBy* by = SkewBy::create(1, 30, 40);
    apply(by->clone(), {1});
    EXPECT_FLOAT_EQ(node->getSkewX(), 40);
    EXPECT_FLOAT_EQ(node->getSkewY(), 20);
    // Starts from the (40, 20) the copy left, so landing on the first values shows that both
    // deltas were negated.
    apply(by->reverse(), {1});
    EXPECT_FLOAT_EQ(node->getSkewX(), 10);
    EXPECT_FLOAT_EQ(node->getSkewY(), -20);
}

TEST_F(PathActionTest, TintByWrapsItsChannels)
{
    node->setColor(Color3B(200, 100, 50));
    TintBy* tint = TintBy::create(1, 100, -20, 0);
    apply(tint, {1});
    // A channel keeps 8 bits: 200 + 100 = 300, less 256, is 44. Green stays in range with 100 - 20
    // = 80.
    EXPECT_EQ(node->getColor(), Color3B(44, 80, 50)) << "300 wraps to 44";

    node->setColor(Color3B(10, 100, 50));
    TintBy* darker = TintBy::create(1, -30, 0, 0);
    apply(darker->clone(), {1});
    // 10 - 30 = -20, which becomes 236 in 8 bits. A delta squeezed into an unsigned byte on
    // copying would not show here at full progress, but would at half.
    EXPECT_EQ(node->getColor().r, 236) << "the copy keeps the negative delta, -20 wraps";
    node->setColor(Color3B(10, 100, 50));
    apply(darker->reverse(), {0.5f});
    // Half of the negated delta is +15, and 10 + 15 = 25.
    EXPECT_EQ(node->getColor().r, 25) << "the reverse negates it";
}

// Copies are unstarted actions of the same class, from the values the source was made with.
TEST_F(PathActionTest, CopiesComeFromTheConstructionValues)
{
    node->setPosition(Vec2(0, 0));
    JumpBy* jump = JumpBy::create(1, Vec2(10, 0), 5, 1);
    // Leaves the source halfway through, so that a copy taking over its running state would be
    // told apart from a new one.
    apply(jump, {0.5f});
    ActionInterval* copies[] = {jump->clone(),
                                JumpTo::create(1, Vec2(10, 0), 5, 1)->clone(),
                                BezierBy::create(1, {Vec2(10, 0), Vec2(), Vec2()})->clone(),
                                BezierTo::create(1, {Vec2(10, 0), Vec2(), Vec2()})->clone(),
                                SkewTo::create(1, 10, 0)->clone(),
                                SkewBy::create(1, 10, 0)->clone(),
                                TintBy::create(1, 10, 0, 0)->clone()};
    // Same order as the copies above, as the loop pairs the two arrays by index.
    const char* classes[] = {"JumpBy", "JumpTo", "BezierBy", "BezierTo",
                             "SkewTo", "SkewBy", "TintBy"};
    for (int index = 0; index < 7; ++index)
    {
        ActionInterval* copy = copies[index];
        // The text of typeid names depends on the compiler and may carry extra characters, so the
        // class name is searched for within it instead of compared whole.
        EXPECT_NE(std::string(typeid(*copy).name()).find(classes[index]), std::string::npos)
            << classes[index];
        EXPECT_EQ(copy->getTarget(), nullptr);
        EXPECT_EQ(copy->getElapsed(), 0);
    }
    // Undoes the half jump, so that the full (10, 0) can be read directly from the position.
    node->setPosition(Vec2(0, 0));
    node->setSkewX(0);
    apply(copies[0], {1});
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    apply(copies[5], {1});
    EXPECT_FLOAT_EQ(node->getSkewX(), 10) << "SkewBy copies its relative skew";
}

} // namespace
