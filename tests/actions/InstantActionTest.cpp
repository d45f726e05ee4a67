/*
 * Queues instant actions on nodes in a running scene and checks their effect a frame later:
 * visibility, placing, flips, removal, retargeting and callbacks. The fixture builds the scene and
 * steps it once so the nodes run; a test then calls runAction and frame() to let the action act.
 * The end of a frame drains the autorelease pool, so an object read after a frame needs a retain
 * or an owner such as the scene. Tests that wrap instant actions in a sequence or a repeat step
 * more than one frame, because the wrapper's first step applies progress 0.
 */
#include "kite/actions/CallFunc.h"
#include "kite/actions/CallFuncN.h"
#include "kite/actions/DelayTime.h"
#include "kite/actions/FlipX.h"
#include "kite/actions/FlipY.h"
#include "kite/actions/Hide.h"
#include "kite/actions/Place.h"
#include "kite/actions/RemoveSelf.h"
#include "kite/actions/Repeat.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/Show.h"
#include "kite/actions/TargetedAction.h"
#include "kite/actions/ToggleVisibility.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kite;

namespace {

// A running scene with a parent and a node under it, stepped in frames of 0.5 s.
class InstantActionTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        Scene* scene = Scene::create();
        runWithScene(scene);
        parent = Node::create();
        node = Node::create();
        other = Node::create();
        scene->addChild(parent);
        scene->addChild(other);
        parent->addChild(node);
        // The tests look at the node after it has left its parent.
        node->retain();
        // One frame lets the scene enter. Until the node runs, its actions are held paused, and
        // the tests below would see no effect.
        frame();
        ASSERT_TRUE(node->isRunning());
    }
    void TearDown() override
    {
        // Balances the retain in SetUp, and comes before the base teardown so the node is let go
        // while the services still exist.
        node->release();
        SceneWithoutDirector::TearDown();
    }

    void frame() { stepFrames(1, 0.5); }

    // The scene tree owns parent and other; node alone has a reference of its own, since some
    // tests take it out of the tree.
    Node* parent = nullptr;
    Node* node = nullptr;
    Node* other = nullptr;
};

TEST_F(InstantActionTest, VisibilityActionsActOnTheNextFrameAndThenLeave)
{
    struct
    {
        const char* name;
        // A factory rather than a ready action: the pool is drained at the end of a frame, so an
        // action made up front for a later row would be gone by its turn.
        std::function<Action*()> make;
        bool visibleBefore;
        bool visibleAfter;
    } cases[] = {
        {"show", [] { return Show::create(); }, false, true},
        {"hide", [] { return Hide::create(); }, true, false},
        {"toggle a hidden node", [] { return ToggleVisibility::create(); }, false, true},
        {"toggle a visible node", [] { return ToggleVisibility::create(); }, true, false},
        {"reverse of show", [] { return Show::create()->reverse(); }, true, false},
        {"reverse of hide", [] { return Hide::create()->reverse(); }, false, true},
    };
    for (const auto& tested : cases)
    {
        node->setVisible(tested.visibleBefore);
        node->runAction(tested.make());
        EXPECT_EQ(node->isVisible(), tested.visibleBefore)
            << tested.name << ": acts on the next frame, not at once";
        frame();
        EXPECT_EQ(node->isVisible(), tested.visibleAfter) << tested.name;
        // A finished action must be dropped in the same frame, or it would still be there when the
        // next row starts.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << tested.name;
    }
}

TEST_F(InstantActionTest, PlaceAndItsReversePutTheNodeAtThePosition)
{
    // Made one frame at a time: the frame's end drains the pool.
    std::function<Action*()> makes[] = {[] { return Place::create(Vec2(30, 40))->reverse(); },
                                        [] { return Place::create(Vec2(30, 40))->clone(); }};
    for (const auto& make : makes)
    {
        // Back to the origin, so the second pass cannot succeed on the position the first one left
        // behind.
        node->setPosition(Vec2(0, 0));
        node->runAction(make());
        frame();
        EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    }
}

TEST_F(InstantActionTest, FlipsSetTheirSpritesFlagAndReverseToTheOppositeFlag)
{
    Sprite* sprite = Sprite::create();
    parent->addChild(sprite);
    sprite->runAction(FlipX::create(true));
    // The reverse of FlipY(true) sets false, so y stays unflipped while x flips in the same frame.
    sprite->runAction(FlipY::create(true)->reverse());
    frame();
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    sprite->runAction(FlipX::create(true)->reverse());
    // FlipY(false) reverses to true and the clone must carry that over. Both flags thus end
    // opposite to the first half of the test.
    sprite->runAction(FlipY::create(false)->reverse()->clone());
    frame();
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());

    test::LogCapture log;
    // The node here is a plain Node without flip flags, so the action has to report the mismatch
    // and leave it at that.
    node->runAction(FlipX::create(true));
    frame();
    EXPECT_TRUE(log.contains("FlipX: the target is not a sprite"));
}

TEST_F(InstantActionTest, RemovingItselfAfterADelayTakesTheNodesActionsAlongOnlyWithCleanup)
{
    for (bool cleanup : {true, false})
    {
        // The first pass removed the node from its parent, so the second has to put it back before
        // it can be removed again.
        if (!node->getParent())
            parent->addChild(node);
        node->runAction(
            Sequence::create(DelayTime::create(1), RemoveSelf::create(cleanup)->clone(), nullptr));
        // A second, long action on the same node shows what cleanup does: it goes with the node
        // when cleanup is true and stays, paused, when it is false.
        node->runAction(DelayTime::create(100));
        // With frames of 0.5 s the delay of 1 s stands at 0 after the first frame and at 0.5 after
        // the second. The third frame completes it and the removal follows in that same frame.
        for (int i = 0; i < 2; ++i)
            frame();
        EXPECT_EQ(node->getParent(), parent) << "the delay runs first";
        frame();
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0 : 1) << "cleanup " << cleanup;
        // Without cleanup the long delay is still held, and would be counted in a later pass.
        node->stopAllActions();
    }
}

TEST_F(InstantActionTest, ATargetedActionRunsItsChildrenOnTheForcedTarget)
{
    other->setVisible(false);
    Node* called = nullptr;
    auto* targeted = TargetedAction::create(
        other,
        Sequence::create(Show::create(), CallFuncN::create([&](Node* target) { called = target; }),
                         nullptr));
    // The node drops the action once it is finished and the pool is drained, so the test needs its
    // own reference to read the target afterwards.
    targeted->retain();
    node->runAction(targeted);
    frame();
    frame();
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(node->isVisible());
    // The callback gets the forced target, not the node that runs the action.
    EXPECT_EQ(called, other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(targeted->getTarget(), node) << "stopping leaves its own target set";
    targeted->release();
}

TEST_F(InstantActionTest, RepeatOfACallFuncCallsItTheGivenNumberOfTimes)
{
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    frame();
    EXPECT_EQ(calls, 0) << "the repeat's first step applies progress 0";
    // The three rounds have no length, so the second step finishes them together: the count goes
    // from 0 to 3 in one frame.
    frame();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(InstantActionTest, ACallbackThatStopsItsNodesActionsRunsSafely)
{
    int calls = 0;
    node->runAction(CallFunc::create([&] {
        ++calls;
        // Stops the very action that is calling, then empties the pool, which could hold the last
        // reference to it. The action must survive until its callback has returned.
        node->stopAllActions();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }));
    // Queued behind the callback, so the stop also takes out an action that still has its turn to
    // come in this frame. The second frame shows that neither of them comes back.
    node->runAction(DelayTime::create(10));
    frame();
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(InstantActionTest, CallbackCopiesCallTheSameFunctionAndKeepTheSameObject)
{
    std::vector<std::string> calls;
    Ref* owner = Node::create();
    CallFunc* call = CallFunc::create([&] { calls.push_back("call"); });
    call->initWithTarget(owner);
    // The reverse of a callback is another callback with the same function and the same target
    // object, which is why "call" is expected twice below.
    CallFunc* copy = call->reverse();
    EXPECT_EQ(copy->getTargetCallback(), owner);
    CallFunc* nodeCopy =
        CallFuncN::create([&](Node* target) { calls.push_back(target->getName()); })->clone();
    // These three are read after the frame that drains the pool. The CallFuncN copy is not, so it
    // gets no retain.
    for (Ref* kept : {owner, static_cast<Ref*>(call), static_cast<Ref*>(copy)})
        kept->retain();

    node->setName("node");
    for (Action* action :
         {static_cast<Action*>(call), static_cast<Action*>(copy), static_cast<Action*>(nodeCopy)})
        node->runAction(action);
    // An empty function must be skipped quietly: the list below has entries from the other three
    // actions only.
    node->runAction(CallFunc::create(nullptr));
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"call", "call", "node"}));

    EXPECT_EQ(owner->getReferenceCount(), 3u) << "the test, the action and its copy";
    // Clearing the target gives up the action's reference at once, leaving those of the test and
    // the copy.
    call->setTargetCallback(nullptr);
    EXPECT_EQ(owner->getReferenceCount(), 2u);
    // This is the copy's last reference, as the node dropped the finished action. Its destruction
    // has to release the owner, taking the count from 2 to 1.
    copy->release();
    EXPECT_EQ(owner->getReferenceCount(), 1u) << "released with the copy";
    call->release();
    owner->release();
}

} // namespace
