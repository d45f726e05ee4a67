/*
 * Builds small node trees and timeline actions, steps them, and checks which frames play, which
 * events come out and where the nodes end up. In the base fixture the root runs the action and a
 * child is animated through its extension tag; event names are joined in one string, so a single
 * comparison covers both order and count. The derived fixture gives the child an action of its own
 * and lets key frames of the root's action steer it. Tests run an action first and choose its
 * range afterwards.
 */
#include "kite/actions/MoveBy.h"
#include "kite/editor-support/studio/timeline/EventFrame.h"
#include "kite/editor-support/studio/timeline/InnerActionFrame.h"
#include "kite/editor-support/studio/timeline/PositionFrame.h"
#include "tests/editor-support/studio/timeline/TimelineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace studio::timeline;
using kite::test::ProbeFrame;

namespace {

class ActionTimelineTest : public kite::test::TimelineFixture
{
protected:
    // A child of tag 1 under a root of tag 0, in the running scene.
    void SetUp() override
    {
        TimelineFixture::SetUp();
        root = tagged(0);
        child = tagged(1);
        root->addChild(child);
        scene->addChild(root);
    }

    static EventFrame* event(int frameIndex, const std::string& name)
    {
        EventFrame* result = frame<EventFrame>(frameIndex);
        result->setEvent(name);
        return result;
    }

    static PositionFrame* move(int frameIndex, float x)
    {
        PositionFrame* result = frame<PositionFrame>(frameIndex);
        result->setPosition({x, 0});
        return result;
    }

    // Runs the action on the root, recording the events it hands out.
    ActionTimeline* runRecorded(ActionTimeline* played)
    {
        // The callback is in place before the action runs, so no event can be missed. The playing
        // range is left to the caller.
        played->setFrameEventCallFunc(
            [this](Frame* frame) { events += static_cast<EventFrame*>(frame)->getEvent(); });
        root->runAction(played);
        return played;
    }

    kite::Node* root = nullptr;
    kite::Node* child = nullptr;
    std::string events;
};

TEST_F(ActionTimelineTest, EventsArriveInOrderAlsoWhenStepsPassOverThemAndAcrossTheWrap)
{
    // Each step of 1/30 second covers about two frames, so some events are passed over rather than
    // landed on. Nine steps make some 18 frames of a 4-frame loop; three full passes give the nine
    // letters compared, and anything after them is cut off.
    ActionTimeline* played =
        runRecorded(action(4, {timeline(1, {event(1, "a"), event(2, "b"), event(3, "c")})}));
    played->gotoFrameAndPlay(0, 4, true);
    stepFrames(9, 1.0 / 30);
    EXPECT_EQ(events.substr(0, 9), "abcabcabc");
}

TEST_F(ActionTimelineTest, EventsOutsideThePlayingRangeNeverFire)
{
    // Frame 10 lies inside the action but before the range. Fifty steps wrap the 20-frame range at
    // least once, so the restart is shown to go to 20 and not through 10.
    ActionTimeline* played = runRecorded(action(40, {timeline(1, {event(10, "early")})}));
    played->gotoFrameAndPlay(20, 40, true);
    stepFrames(50);
    EXPECT_EQ(events, "");
}

TEST_F(ActionTimelineTest, LoopingActionCallsTheLastFrameCallbackOncePerPassBeforeRestarting)
{
    ActionTimeline* played = runRecorded(action(30, {timeline(1, {move(0, 0), move(30, 300)})}));
    std::vector<int> framesAtCall;
    played->setLastFrameCallFunc([&] { framesAtCall.push_back(played->getCurrentFrame()); });
    played->gotoFrameAndPlay(0, 30, true);
    // The ends fall near steps 30, 60 and 90, which makes three calls and leaves about five frames
    // of a fourth pass, hence the bound of 10 below.
    stepFrames(95);
    ASSERT_EQ(framesAtCall.size(), 3u);
    for (int frameIndex : framesAtCall)
        EXPECT_GE(frameIndex, 30) << "called at the end, before the restart";
    EXPECT_TRUE(played->isPlaying());
    EXPECT_LT(played->getCurrentFrame(), 10);
}

TEST_F(ActionTimelineTest, NonLoopingActionStopsAtItsEndFrame)
{
    ActionTimeline* played = runRecorded(action(30, {timeline(1, {move(0, 0), move(30, 300)})}));
    played->gotoFrameAndPlay(0, 30, false);
    // Ten steps more than the range needs. The current frame may overshoot 30, yet the node rests
    // exactly on the last key frame's 300.
    stepFrames(40);
    EXPECT_FALSE(played->isPlaying());
    EXPECT_GE(played->getCurrentFrame(), 30);
    EXPECT_EQ(child->getPosition(), kite::Vec2(300, 0));
}

TEST_F(ActionTimelineTest, PauseAndCurrentFrameKeepThePlayingRange)
{
    ActionTimeline* played = runRecorded(action(30, {timeline(1, {move(0, 0), move(30, 300)})}));
    played->gotoFrameAndPlay(0, 30, true);
    // Pausing moves the start of the range to 12 and leaves its end at 30, which is why 40 is
    // refused and 20 accepted below. The child stands at 12 times 10, or 120.
    played->gotoFrameAndPause(12);
    EXPECT_FALSE(played->isPlaying());
    EXPECT_EQ(played->getEndFrame(), 30);
    EXPECT_EQ(played->getCurrentFrame(), 12);
    EXPECT_EQ(child->getPosition(), kite::Vec2(120, 0));

    played->setCurrentFrame(40);
    EXPECT_EQ(played->getCurrentFrame(), 12) << "outside 12 to 30";
    played->setCurrentFrame(20);
    EXPECT_EQ(played->getCurrentFrame(), 20);
    EXPECT_EQ(child->getPosition(), kite::Vec2(120, 0)) << "no frame is applied";
}

TEST_F(ActionTimelineTest, NamedRangesPlayAndTheFirstOfANameStays)
{
    ActionTimeline* played = runRecorded(action(30, {timeline(1, {move(0, 0), move(30, 300)})}));
    played->addAnimationInfo({"run", 0, 10});
    // The second "run" is dropped, not merged or replaced: play("run") still covers 0 to 10 and
    // ends at x 100. Had it won, the child would stop at 60.
    played->addAnimationInfo({"run", 5, 6});
    played->play("nope", true);
    EXPECT_FALSE(played->isPlaying());
    played->play("run", false);
    EXPECT_TRUE(played->isPlaying());
    EXPECT_EQ(played->getStartFrame(), 0);
    EXPECT_EQ(played->getEndFrame(), 10);
    stepFrames(20);
    EXPECT_EQ(child->getPosition(), kite::Vec2(100, 0));

    const AnimationInfo unknown = played->getAnimationInfo("nope");
    EXPECT_EQ(unknown.name, "");
    EXPECT_EQ(unknown.startIndex, 0);
    EXPECT_EQ(unknown.endIndex, 0);
    played->removeAnimationInfo("run");
    EXPECT_FALSE(played->IsAnimationInfoExists("run"));
}

TEST_F(ActionTimelineTest, ActionsWithoutTimelinesOrDurationNeverAdvance)
{
    // Made when run: the frames stepped in between drain the autorelease pool.
    const struct
    {
        const char* name;
        // Each case lacks one thing only: the first has a duration of 10 but nothing to play, the
        // second has key frames up to 10 but no duration.
        std::function<ActionTimeline*()> make;
    } cases[] = {
        {"no timelines", [] { return action(10, {}); }},
        {"duration 0",
         [this] {
             return action(0, {timeline(1, {move(0, 0), move(10, 100)})});
         }},
    };
    for (const auto& each : cases)
    {
        ActionTimeline* played = each.make();
        root->runAction(played);
        played->gotoFrameAndPlay(0, 10, true);
        stepFrames(5);
        EXPECT_EQ(played->getCurrentFrame(), 0) << each.name;
        root->stopAction(played);
    }
}

TEST_F(ActionTimelineTest, CloneOrdersTimelinesByTagAndLeavesPlaybackBehind)
{
    // Added in the order 3, 1 so that the copy's order 1, 3 can only come from sorting by tag.
    Timeline* three = timeline(3, {move(0, 0)});
    Timeline* one = timeline(1, {move(0, 0), move(5, 10)});
    ActionTimeline* original = action(30, {three, one});
    original->addTimeline(three);
    EXPECT_EQ(original->getTimelines().size(), 2) << "a timeline already held is not added twice";
    // Speed, range, callback and playing state all differ from a new action's, so the checks on
    // the copy tell what was carried over from what was left behind.
    original->setTimeSpeed(2);
    original->addAnimationInfo({"run", 1, 2});
    int calls = 0;
    original->setFrameEventCallFunc([&](Frame*) { ++calls; });
    original->gotoFrameAndPlay(0);

    ActionTimeline* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getTimelines().size(), 2);
    EXPECT_EQ(copy->getTimelines().at(0)->getActionTag(), 1);
    EXPECT_EQ(copy->getTimelines().at(0)->getFrames().size(), 2);
    EXPECT_EQ(copy->getTimelines().at(1)->getActionTag(), 3);
    EXPECT_EQ(copy->getTimelines().at(0)->getActionTimeline(), copy);
    EXPECT_EQ(copy->getDuration(), 30);
    EXPECT_EQ(copy->getTimeSpeed(), 2);
    EXPECT_TRUE(copy->IsAnimationInfoExists("run"));
    EXPECT_FALSE(copy->isPlaying());
    copy->emitFrameEvent(ProbeFrame::at(0));
    EXPECT_EQ(calls, 0) << "callbacks stay with the original";
    // Sending the same event through the original shows that the counter works, so the 0 above is
    // not an idle callback.
    original->emitFrameEvent(ProbeFrame::at(0));
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTimelineTest, RefusesNullTimelinesAndFrames)
{
    kite::test::LogCapture log;
    ActionTimeline* played = action(10, {timeline(1, {move(0, 0)})});
    int calls = 0;
    // A callback is set so that a null frame handed on by emitFrameEvent would be counted.
    played->setFrameEventCallFunc([&](Frame*) { ++calls; });
    played->addTimeline(nullptr);
    played->removeTimeline(nullptr);
    played->emitFrameEvent(nullptr);
    EXPECT_EQ(played->getTimelines().size(), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.contains("cannot add a null timeline"));
    EXPECT_TRUE(log.contains("cannot remove a null timeline"));
    EXPECT_TRUE(log.contains("cannot send the event of a null frame"));
}

// The node that runs the inner action carries tag 5; the outer action's frames sit on tag 1's
// timeline, which animates that node.
class InnerActionTest : public ActionTimelineTest
{
protected:
    void SetUp() override
    {
        ActionTimelineTest::SetUp();
        // This is the node's own tag, distinct from the extension tag 1 that timelines match.
        // Frames look the inner action up under it, and it is set before the action runs on the
        // node.
        child->setTag(5);
        // Tag 7 belongs to no node here. The timeline is there because an action without one never
        // advances.
        inner = action(40, {timeline(7, {ProbeFrame::at(0)})});
        inner->addAnimationInfo({"run", 5, 8});
        child->runAction(inner);
    }

    // Shows the outer frame of a 60-frame action on the root.
    void enter(InnerActionFrame* innerFrame)
    {
        // Pausing exactly on the key frame enters it without any stepping. The duration of 60 sets
        // how much the inner action may play: a frame at 50 leaves 10, one at 10 leaves 50.
        ActionTimeline* outer = action(60, {timeline(1, {innerFrame})});
        root->runAction(outer);
        outer->gotoFrameAndPause(innerFrame->getFrameIndex());
    }

    static InnerActionFrame* byName(int frameIndex, const std::string& name)
    {
        InnerActionFrame* result = frame<InnerActionFrame>(frameIndex);
        result->setInnerActionType(InnerActionFrame::NoLoopAction);
        // Must come before the name, which a frame in number mode refuses.
        result->setEnterWithName(true);
        result->setAnimationName(name);
        return result;
    }

    ActionTimeline* inner = nullptr;
};

TEST_F(InnerActionTest, PlaysNoMoreFramesThanTheOuterActionHasLeft)
{
    InnerActionFrame* byNumbers = frame<InnerActionFrame>(50);
    byNumbers->setInnerActionType(InnerActionFrame::LoopAction);
    byNumbers->setStartFrameIndex(0);
    // Asks for 30 frames where the outer action has 60 - 50 = 10 left, so the end becomes 0 + 10.
    byNumbers->setEndFrameIndex(30);
    enter(byNumbers);
    EXPECT_TRUE(inner->isPlaying());
    EXPECT_EQ(inner->getStartFrame(), 0);
    EXPECT_EQ(inner->getEndFrame(), 10);
}

TEST_F(InnerActionTest, RangesByName)
{
    const struct
    {
        int at;
        const char* name;
        int start;
        int end;
    } cases[] = {
        {50, "-- ALL --", 0, 10}, // the inner 40 frames, held to the 10 left
        {10, "-- ALL --", 0, 40},
        {10, "run", 5, 8},
        {10, "jump", 0, 0}, // a name the inner action lacks
    };
    for (const auto& each : cases)
    {
        enter(byName(each.at, each.name));
        EXPECT_EQ(inner->getStartFrame(), each.start) << each.name << " at " << each.at;
        EXPECT_EQ(inner->getEndFrame(), each.end) << each.name << " at " << each.at;
        // Stops the outer action alone: the inner one runs on the child and stays for the next
        // case.
        root->stopAllActions();
    }
}

TEST_F(InnerActionTest, SingleFramePausesTheInnerAction)
{
    InnerActionFrame* single = frame<InnerActionFrame>(3);
    single->setSingleFrameIndex(7);
    // Set playing first, so that the pause seen below is the frame's doing. No type is set, since
    // single frame is the initial one.
    inner->gotoFrameAndPlay(0);
    enter(single);
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_EQ(inner->getCurrentFrame(), 7);
}

// A frame on the root finds the outer action itself under the root's tag and restarts it, from
// inside that action's own step.
TEST_F(InnerActionTest, AFrameOnTheRootRestartsTheOuterAction)
{
    root->setTag(3);
    InnerActionFrame* restart = frame<InnerActionFrame>(4);
    restart->setInnerActionType(InnerActionFrame::NoLoopAction);
    restart->setStartFrameIndex(0);
    restart->setEndFrameIndex(20);
    ActionTimeline* outer = action(20, {timeline(0, {restart})});
    root->runAction(outer);
    outer->gotoFrameAndPlay(0, 20, true);
    stepFrames(30);
    EXPECT_TRUE(outer->isPlaying());
    // Without the restarts, 30 steps of a 20-frame loop would stand near frame 10 and fail this
    // bound.
    EXPECT_LE(outer->getCurrentFrame(), 5) << "sent back to 0 each time it reaches frame 4";
}

TEST_F(InnerActionTest, APlainActionUnderTheNodesTagIsLeftAlone)
{
    child->stopAllActions();
    kite::Action* slide = child->runAction(kite::MoveBy::create(1, kite::Vec2(60, 0)));
    // Gives the move the tag the inner frame searches for, so the lookup finds an action that is
    // no timeline action and has to pass it by.
    slide->setTag(5);
    enter(byName(10, "-- ALL --"));
    stepFrames(30);
    // Thirty steps are about half of the one-second move of 60, and the tolerance of 2 allows for
    // a step more or less.
    EXPECT_NEAR(child->getPositionX(), 30, 2);
}

} // namespace
