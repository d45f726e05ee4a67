// Timeline actions whose callbacks change them while they step, and games that free animated nodes
// while their animation plays. Meant to run under the address and undefined-behaviour sanitizers.

#include "kite/editor-support/studio/timeline/ActionTimelineNode.h"
#include "kite/editor-support/studio/timeline/EventFrame.h"
#include "kite/editor-support/studio/timeline/PositionFrame.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/editor-support/studio/timeline/TimelineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace studio::timeline;

namespace {

// Releases at once what only the autorelease pool still holds, so a test can make objects die in
// the middle of a step instead of after it.
void drainPool()
{
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
}

// A root of tag 0 with children of tags 1 and 2, each moving from x 0 to 100 over frames 0 to 10
// of a looping 10-frame action, and events "a" and "b" at frames 2 and 4 on child 1's own timeline.
class ActionTimelineSafetyTest : public kite::test::TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        root = tagged(0);
        first = tagged(1);
        second = tagged(2);
        root->addChild(first);
        root->addChild(second);
        scene->addChild(root);
        events = timeline(1, {event(2, "a"), event(4, "b")});
        played = action(10, {slide(1), slide(2), events});
        // The name is recorded before onEvent runs, so an event still counts when its callback
        // destroys the tree. The cast relies on the slides' position frames sending no events.
        played->setFrameEventCallFunc([this](Frame* frame) {
            received += static_cast<EventFrame*>(frame)->getEvent();
            if (onEvent)
                onEvent(frame);
        });
        root->runAction(played);
        played->gotoFrameAndPlay(0, 10, true);
    }

    static Timeline* slide(int tag)
    {
        // Halfway keys are not needed: x is 10 times the frame index, so frame 5 puts the node at
        // 50.
        PositionFrame* from = frame<PositionFrame>(0);
        PositionFrame* to = frame<PositionFrame>(10);
        to->setPosition({100, 0});
        return timeline(tag, {from, to});
    }

    static EventFrame* event(int frameIndex, const std::string& name)
    {
        EventFrame* result = frame<EventFrame>(frameIndex);
        result->setEvent(name);
        return result;
    }

    // These pointers hold no references. The scene owns the tree and the action holds its
    // timelines, so a test that frees the tree may afterwards look only at the scene and at
    // received.
    kite::Node* root = nullptr;
    kite::Node* first = nullptr;
    kite::Node* second = nullptr;
    Timeline* events = nullptr;
    ActionTimeline* played = nullptr;
    std::function<void(Frame*)> onEvent;
    std::string received;
};

TEST_F(ActionTimelineSafetyTest, CallbackRemovesItsTimeline)
{
    // With the timeline gone after frame 2, neither "b" at frame 4 nor the "a" of later passes can
    // arrive, although 25 steps cover more than two passes.
    onEvent = [this](Frame* frame) { played->removeTimeline(frame->getTimeline()); };
    stepFrames(25);
    EXPECT_EQ(received, "a");
    EXPECT_EQ(played->getTimelines().size(), 2);
    EXPECT_GT(second->getPositionX(), 0) << "the other timelines still play";
}

TEST_F(ActionTimelineSafetyTest, CallbackRemovesTheNextFrameOfItsTimeline)
{
    onEvent = [this](Frame* frame) {
        // Index 1 is "b" on the first pass only. Later passes find one frame left, hence the size
        // check, and frame 2 comes up three times in 25 steps, which gives "aaa".
        if (events->getFrames().size() > 1)
            frame->getTimeline()->removeFrame(events->getFrames().at(1));
    };
    stepFrames(25);
    EXPECT_EQ(received, "aaa");
}

TEST_F(ActionTimelineSafetyTest, CallbackStopsTheAction)
{
    onEvent = [this](Frame*) { root->stopAction(played); };
    stepFrames(10);
    const float stoppedAt = first->getPositionX();
    stepFrames(10);
    EXPECT_EQ(received, "a");
    EXPECT_EQ(first->getPositionX(), stoppedAt);
}

TEST_F(ActionTimelineSafetyTest, CallbackFreesTheAnimatedTree)
{
    const ssize_t children = scene->getChildrenCount();
    // Removing the root drops the scene's reference and the drain drops the pool's, all while the
    // step that sent the event is still on the stack.
    onEvent = [this](Frame*) {
        root->removeFromParent();
        drainPool();
    };
    stepFrames(30);
    EXPECT_EQ(received, "a");
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
}

TEST_F(ActionTimelineSafetyTest, LastFrameCallbackFreesTheAnimatedTree)
{
    const ssize_t children = scene->getChildrenCount();
    // The same release as from an event, but from the call made at the end of a pass, where a
    // looping action would go on to restart.
    played->setLastFrameCallFunc([this] {
        root->removeFromParent();
        drainPool();
    });
    stepFrames(30);
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
}

TEST_F(ActionTimelineSafetyTest, FreedChildStopsBeingAnimatedAndTheRestGoesOn)
{
    // Three steps get past "a" at frame 2 but not to "b" at frame 4, so any later event would show
    // up in received.
    stepFrames(3);
    first->removeFromParentAndCleanup(true);
    drainPool();
    EXPECT_EQ(events->getNode(), nullptr) << "the timeline's node went with the child";
    stepFrames(30);
    EXPECT_EQ(received, "a") << "an event frame without its node sends nothing";
    EXPECT_GT(second->getPositionX(), 0);
    const float before = second->getPositionX();
    stepFrames(1);
    EXPECT_NE(second->getPositionX(), before);
}

TEST_F(ActionTimelineSafetyTest, MovedTimelineSendsItsEventsToItsNewAction)
{
    stepFrames(1);
    // Without this reference the timeline would die in drainPool, as removeTimeline gives up the
    // action's hold on it. It is released again once the next action holds it.
    events->retain();
    played->removeTimeline(events);
    root->stopAction(played);
    drainPool();

    ActionTimeline* next = action(10, {slide(2)});
    std::string nextReceived;
    next->setFrameEventCallFunc(
        [&](Frame* frame) { nextReceived += static_cast<EventFrame*>(frame)->getEvent(); });
    root->runAction(next);
    next->gotoFrameAndPlay(0, 10, true);
    stepFrames(1);
    next->addTimeline(events);
    events->release();
    stepFrames(10);
    // Only the first two events are compared, so one from a following pass would do no harm.
    EXPECT_EQ(nextReceived.substr(0, 2), "ab");
}

TEST_F(ActionTimelineSafetyTest, TimelineNodeHoldsAnActionNobodyRuns)
{
    kite::Node* tree = tagged(3);
    scene->addChild(tree);
    ActionTimeline* idle = action(25, {slide(3)});
    ActionTimelineNode* holder = ActionTimelineNode::create(tree, idle);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getRoot(), tree);
    EXPECT_EQ(tree->getParent(), holder) << "moved from the scene to the holder";
    EXPECT_EQ(holder->getActionTimeline(), idle);
    // The holder has no parent, so this reference alone carries it through the drain. The duration
    // read afterwards shows that the holder in turn keeps the action alive.
    holder->retain();
    drainPool();
    EXPECT_EQ(holder->getActionTimeline()->getDuration(), 25);
    holder->setActionTimeline(nullptr);
    holder->release();
}

} // namespace
