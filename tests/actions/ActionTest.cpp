/*
 * Checks the timing and ownership rules of actions that are stepped directly, without a manager
 * driving them. ProgressRecorder stores each fraction that step passes to update, so interval and
 * Speed timing can be compared as a whole list. The Follow tests instead read the layer's position
 * after a step, worked out from a 64 x 48 screen. In both groups an action is started with a
 * target before it is stepped, and the first step of an interval counts as time zero.
 */
#include "kite/actions/ActionInterval.h"
#include "kite/actions/Follow.h"
#include "kite/actions/Speed.h"
#include "kite/scene/Node.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;

namespace {

// Records the progress it is given; reverses into a copy that counts down.
class ProgressRecorder : public ActionInterval
{
public:
    static ProgressRecorder* create(float duration, bool reversed = false)
    {
        auto* action = new ProgressRecorder();
        action->initWithDuration(duration);
        action->reversed = reversed;
        action->autorelease();
        return action;
    }
    ProgressRecorder* clone() const override { return create(_duration, reversed); }
    // A reversed copy differs only in its flag, which the Speed test reads to tell reverse() from
    // clone().
    ProgressRecorder* reverse() const override { return create(_duration, !reversed); }
    void update(float time) override { progress.push_back(time); }

    bool reversed = false;
    std::vector<float> progress;
};

using ActionTest = test::SceneWithoutDirector;

TEST_F(ActionTest, AFreshActionHasNoTagAndNoTarget)
{
    auto* action = ProgressRecorder::create(1);
    EXPECT_EQ(action->getTag(), -1);
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), nullptr);
    action->setTag(7);
    EXPECT_EQ(action->getDescription(), "<Action | Tag = 7");

    Node* node = Node::create();
    action->startWithTarget(node);
    EXPECT_EQ(action->getTarget(), node);
    action->stop();
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), node)
        << "the manager still finds a stopped action by it";
}

TEST_F(ActionTest, IntervalProgressIgnoresTheFirstFramesTime)
{
    auto* action = ProgressRecorder::create(1);
    action->startWithTarget(Node::create());
    // With a duration of 1 the first 0.7 is dropped and gives 0. Then 0.5 gives 0.5, 0.25 gives
    // 0.75, and the last 0.5 would reach 1.25 but is clamped to 1. These sums are exact in binary,
    // so comparing floats for equality works.
    for (float delta : {0.7f, 0.5f, 0.25f, 0.5f})
        action->step(delta);
    EXPECT_EQ(action->progress, (std::vector<float>{0.0f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(action->isDone());

    // A duration of zero is replaced by the smallest float step above 1, so it can still be used
    // as a divisor.
    auto* instantaneous = ProgressRecorder::create(0);
    EXPECT_FLOAT_EQ(instantaneous->getDuration(), 1.1920929e-07f);
}

TEST_F(ActionTest, SpeedScalesTheInnerActionsTime)
{
    auto* inner = ProgressRecorder::create(1);
    Speed* speed = Speed::create(inner, 2);
    speed->startWithTarget(Node::create());
    // The first step gives 0 whatever its length. Each later 0.25 counts double, so progress goes
    // 0, 0.5, 1.
    speed->step(0.25f);
    speed->step(0.25f);
    EXPECT_FALSE(speed->isDone());
    speed->step(0.25f);
    EXPECT_TRUE(speed->isDone()) << "0.5 s of frame time after the first step";
    EXPECT_EQ(inner->progress, (std::vector<float>{0.0f, 0.5f, 1.0f}));

    speed->stop();
    EXPECT_EQ(inner->getTarget(), nullptr);

    // The factor stays 2 and the inner action is the part that gets reversed.
    Speed* reversed = speed->reverse();
    EXPECT_FLOAT_EQ(reversed->getSpeed(), 2);
    EXPECT_TRUE(static_cast<ProgressRecorder*>(reversed->getInnerAction())->reversed);
    Speed* copy = speed->clone();
    // A shared inner action would mix the elapsed time of both copies, so clone() makes a new one.
    EXPECT_NE(copy->getInnerAction(), inner);
    EXPECT_FALSE(static_cast<ProgressRecorder*>(copy->getInnerAction())->reversed);
}

TEST_F(ActionTest, ANegativeSpeedRunsBackUntilProgressClampsAtZero)
{
    auto* inner = ProgressRecorder::create(1);
    Speed* speed = Speed::create(inner, 1);
    speed->startWithTarget(Node::create());
    speed->step(0);
    speed->step(0.5f);
    speed->setSpeed(-1);
    // Takes 0.25 away from 0.5. The next step would lead to -0.75 and is reported as 0, and speed
    // 0 then adds no time, so 0 repeats.
    speed->step(0.25f);
    speed->step(1);
    speed->setSpeed(0);
    speed->step(1);
    EXPECT_EQ(inner->progress, (std::vector<float>{0.0f, 0.5f, 0.25f, 0.0f, 0.0f}));
}

TEST_F(ActionTest, SpeedHoldsOneReferenceToItsInnerAction)
{
    auto* first = ProgressRecorder::create(1);
    auto* second = ProgressRecorder::create(1);
    Speed* speed = Speed::create(first, 1);
    // One reference from the pool and one from speed.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    speed->setInnerAction(second);
    // Setting the action it already holds has to leave the count as it was, neither gaining a
    // reference nor losing the one it has.
    speed->setInnerAction(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);

    test::LogCapture log;
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
    EXPECT_TRUE(log.contains("no inner action"));

    // Without an inner action the next step or done test would have nothing to forward to.
    test::LogCapture refused;
    speed->setInnerAction(nullptr);
    EXPECT_TRUE(refused.contains("no inner action"));
    EXPECT_EQ(speed->getInnerAction(), second);
    EXPECT_EQ(second->getReferenceCount(), 2u);
}

// Follow measures the screen: the window is 64 x 48.
class FollowTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        // Every expected position below is derived from this size, with the screen centre at (32,
        // 24).
        ASSERT_EQ(winSize(), Size(64, 48));
        followed = Node::create();
        layer = Node::create();
    }

    Vec2 followAt(Follow* follow, const Vec2& followedPosition)
    {
        followed->setPosition(followedPosition);
        // No time needs to pass, because the layer's place depends on where the followed node is
        // and not on elapsed time.
        follow->step(0);
        return layer->getPosition();
    }

    Node* followed = nullptr;
    Node* layer = nullptr;
};

TEST_F(FollowTest, WithoutABoundaryTheFollowedNodeIsCentred)
{
    Follow* follow = Follow::create(followed);
    follow->startWithTarget(layer);
    EXPECT_FALSE(follow->isBoundarySet());
    EXPECT_EQ(followAt(follow, Vec2(100, 10)), Vec2(32 - 100, 24 - 10));
    // The layer goes to the centre minus the followed position: 32 + 5 = 37 and 24 - 300 = -276.
    EXPECT_EQ(followAt(follow, Vec2(-5, 300)), Vec2(37, -276));
}

TEST_F(FollowTest, AWorldRectangleClampsTheView)
{
    Follow* follow = Follow::create(followed, Rect(0, 0, 200, 100));
    follow->startWithTarget(layer);
    // x between -(200 - 64) and 0, y between -(100 - 48) and 0.
    EXPECT_EQ(followAt(follow, Vec2(100, 50)), Vec2(-68, -26));
    EXPECT_EQ(followAt(follow, Vec2(0, 0)), Vec2(0, 0));
    // Unclamped this would be (-468, -476), so both axes stop at their lower bound.
    EXPECT_EQ(followAt(follow, Vec2(500, 500)), Vec2(-136, -52));
}

TEST_F(FollowTest, AWorldNarrowerThanTheScreenPinsThatAxis)
{
    Follow* narrow = Follow::create(followed, Rect(0, 0, 40, 100));
    narrow->startWithTarget(layer);
    // Bounds -(40 - 64) = 24 and 0 swap into their midpoint 12.
    EXPECT_EQ(followAt(narrow, Vec2(100, 50)), Vec2(12, -26));
    EXPECT_EQ(followAt(narrow, Vec2(-100, 50)), Vec2(12, -26));

    Follow* small = Follow::create(followed, Rect(0, 0, 40, 20));
    // A position that no clamping gives: the midpoints would be (12, 14), so (3, 3) shows that the
    // layer was not touched.
    layer->setPosition(3, 3);
    small->startWithTarget(layer);
    EXPECT_EQ(followAt(small, Vec2(100, 50)), Vec2(3, 3))
        << "both axes pinned: the layer is left alone";
}

TEST_F(FollowTest, TurningTheBoundaryOnLaterUsesZeroBounds)
{
    Follow* follow = Follow::create(followed);
    // No rectangle was given, so all four bounds are still zero and the layer is held at the
    // origin instead of going to (-68, -26).
    follow->setBoundarySet(true);
    follow->startWithTarget(layer);
    EXPECT_EQ(followAt(follow, Vec2(100, 50)), Vec2(0, 0));
}

TEST_F(FollowTest, FollowingEndsWhenTheFollowedNodeStopsRunning)
{
    Follow* follow = Follow::create(followed);
    EXPECT_TRUE(follow->isDone());
    // Entering by hand marks the node as running without a scene; until then the follow counts as
    // done.
    followed->onEnter();
    EXPECT_FALSE(follow->isDone());
    EXPECT_EQ(followed->getReferenceCount(), 2u) << "the followed node is retained";
    followed->onExit();
    EXPECT_TRUE(follow->isDone());

    Follow* copy = follow->clone();
    // The copy follows the same node, and a step still moves the layer although that node no
    // longer runs.
    copy->startWithTarget(layer);
    EXPECT_EQ(followAt(copy, Vec2(0, 0)), Vec2(32, 24));

    test::LogCapture log;
    EXPECT_EQ(Follow::create(nullptr), nullptr);
    EXPECT_TRUE(log.contains("no node to follow"));
}

} // namespace
