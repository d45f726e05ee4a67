/*
 * Moves timelines of key frames by steps and jumps, then checks which frame was entered, with
 * which next frame and at what fraction. ProbeFrame records these in its entries and fractions,
 * and the fixture's helpers build the frames, timelines, nodes and actions. The other tests follow
 * the back pointers from frame to timeline to action, and to the node found by tag. References
 * matter: what a test does not retain may go when the autorelease pool is cleared.
 */
#include "kite/editor-support/studio/timeline/PositionFrame.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/editor-support/studio/timeline/TimelineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace studio::timeline;
using kite::test::ProbeFrame;

namespace {

class TimelineTest : public kite::test::TimelineFixture
{};

TEST_F(TimelineTest, SteppingPastTheLastKeyFrameEntersItWithItselfAsNext)
{
    ProbeFrame* first = ProbeFrame::at(0);
    ProbeFrame* last = ProbeFrame::at(10);
    Timeline* line = timeline(1, {first, last});
    // Frame 8 lies between the keys at 0 and 10, so the fraction is (8 - 0) / (10 - 0) = 0.8 and
    // the next frame is the key at 10.
    line->stepToFrame(8);
    ASSERT_EQ(first->entries.size(), 1u);
    EXPECT_EQ(first->entries[0].next, last);
    EXPECT_FLOAT_EQ(first->fractions.back(), 0.8f);

    line->stepToFrame(13);
    ASSERT_EQ(last->entries.size(), 1u);
    EXPECT_EQ(last->entries[0].next, last);
    EXPECT_EQ(last->entries[0].currentFrameIndex, 10) << "the step is held to the last key frame";
    ASSERT_EQ(last->fractions.size(), 1u);
    // With the frame as its own next there is no span to divide by, so the fraction must be
    // exactly 0 and not a NaN.
    EXPECT_EQ(last->fractions[0], 0.0f);
}

TEST_F(TimelineTest, JumpBeforeTheFirstKeyFrameEntersItOnlyWhenComingFromAtOrAfterIt)
{
    ProbeFrame* first = ProbeFrame::at(5);
    ProbeFrame* last = ProbeFrame::at(10);
    Timeline* line = timeline(1, {first, last});
    line->gotoFrame(12);
    EXPECT_EQ(last->entries.size(), 1u);
    // Coming from 12, the jump crosses the first key at 5, and that frame is entered although 2
    // comes before it.
    line->gotoFrame(2);
    ASSERT_EQ(first->entries.size(), 1u);
    EXPECT_EQ(first->entries[0].next, first);
    EXPECT_FLOAT_EQ(first->fractions.back(), 0.4f)
        << "2 of the 5 frames before the first key frame";
    line->gotoFrame(3);
    EXPECT_EQ(first->entries.size(), 1u) << "already before the first key frame";
    // 7 falls in the span from 5 to 10, which belongs to the first frame. That frame was also the
    // last one entered, yet leaving the stretch before it counts as a new entry.
    line->gotoFrame(7);
    EXPECT_EQ(first->entries.size(), 2u) << "from before the first key frame into its range";
}

TEST_F(TimelineTest, TheLaterVisitedNodeOfASharedTagIsAnimated)
{
    auto* root = tagged(9);
    auto* earlier = tagged(1);
    auto* later = tagged(1);
    root->addChild(earlier);
    earlier->addChild(tagged(2));
    root->addChild(later);
    scene->addChild(root);
    auto* move = frame<PositionFrame>(0);
    move->setPosition({30, 40});
    Timeline* shared = timeline(1, {move});
    // No node in the tree has tag 77, so this timeline ends up without a node and the jump below
    // must cope with that.
    Timeline* orphan = timeline(77, {frame<PositionFrame>(0)});
    ActionTimeline* played = action(10, {shared, orphan});
    root->runAction(played);
    EXPECT_EQ(shared->getNode(), later);
    EXPECT_EQ(move->getNode(), later);
    EXPECT_EQ(orphan->getNode(), nullptr);
    EXPECT_EQ(played->getTag(), root->getTag()) << "a started action carries its target's tag";

    played->gotoFrameAndPause(0);
    EXPECT_EQ(later->getPosition(), kite::Vec2(30, 40));
    EXPECT_EQ(earlier->getPosition(), kite::Vec2(0, 0));
    EXPECT_EQ(root->getPosition(), kite::Vec2(0, 0)) << "the orphan timeline changes nothing";
}

TEST_F(TimelineTest, RefusesNullFramesAndIndexesOutsideTheList)
{
    kite::test::LogCapture log;
    Timeline* line = timeline(1, {ProbeFrame::at(0)});
    line->addFrame(nullptr);
    line->insertFrame(nullptr, 0);
    line->removeFrame(nullptr);
    // A list of one frame takes indexes 0 and 1: 1 appends, as the insert further down shows,
    // while 2 would leave a gap.
    line->insertFrame(ProbeFrame::at(1), 2);
    line->insertFrame(ProbeFrame::at(1), -1);
    line->getFrames().at(0)->cloneProperty(nullptr);
    EXPECT_EQ(line->getFrames().size(), 1);
    EXPECT_TRUE(log.contains("cannot add a null frame"));
    EXPECT_TRUE(log.contains("cannot insert a null frame"));
    EXPECT_TRUE(log.contains("cannot remove a null frame"));
    EXPECT_TRUE(log.contains("cannot insert a frame at 2 of 1 frames"));
    EXPECT_TRUE(log.contains("cannot insert a frame at -1 of 1 frames"));
    EXPECT_TRUE(log.contains("cannot take the properties of a null frame"));

    ProbeFrame* end = ProbeFrame::at(9);
    line->insertFrame(end, 1);
    EXPECT_EQ(end->getTimeline(), line);
    line->removeFrame(end);
    EXPECT_EQ(end->getTimeline(), nullptr);
}

TEST_F(TimelineTest, FramesOutOfOrderNeverHangTheStep)
{
    Timeline* line =
        timeline(1, {ProbeFrame::at(10), ProbeFrame::at(0), ProbeFrame::at(20), ProbeFrame::at(5)});
    // The frame indexes the frames are told as a call enters them.
    const auto toldDuring = [&](const std::function<void()>& call) {
        // Counting first lets the lambda report just the entries this call adds, as the probes
        // keep theirs from earlier calls.
        std::vector<size_t> before;
        for (Frame* frame : line->getFrames())
            before.push_back(static_cast<ProbeFrame*>(frame)->entries.size());
        call();
        std::vector<int> told;
        for (ssize_t i = 0; i < line->getFrames().size(); ++i)
        {
            const auto& entries = static_cast<ProbeFrame*>(line->getFrames().at(i))->entries;
            for (size_t e = before[i]; e < entries.size(); ++e)
                told.push_back(entries[e].currentFrameIndex);
        }
        return told;
    };
    // No frame enters when passed: a call enters at most the frame it stops at, with the frame
    // asked for (or, past the list's last key frame, that one's).
    for (int frameIndex : {0, 3, 7, 15, 25, 2})
    {
        SCOPED_TRACE(frameIndex);
        const std::vector<int> told = toldDuring([&] { line->stepToFrame(frameIndex); });
        EXPECT_LE(told.size(), 1u);
        // 5 is the last frame in the list though 20 is the highest index, so a step to 7 may
        // report 5.
        for (int index : told)
            EXPECT_TRUE(index == frameIndex || index == 5) << index;
    }
    for (int frameIndex : {0, 7, 25, -3})
    {
        SCOPED_TRACE(frameIndex);
        const std::vector<int> told = toldDuring([&] { line->gotoFrame(frameIndex); });
        EXPECT_LE(told.size(), 1u);
        for (int index : told)
            EXPECT_TRUE(index == frameIndex || index == 5) << index;
    }

    // Frames that enter when passed are entered on the way, one a turn, and a walk gives up after
    // going round the list twice (ten turns for four frames).
    for (Frame* frame : line->getFrames())
        static_cast<ProbeFrame*>(frame)->entersWhenPassed = true;
    for (int frameIndex : {3, 15, 2, 25, 7})
    {
        SCOPED_TRACE(frameIndex);
        EXPECT_LE(toldDuring([&] { line->stepToFrame(frameIndex); }).size(), 2u * 4 + 2);
    }
}

// Back pointers are weak: a frame or timeline outliving its owner, or pointed by a script at one
// that does not hold it, reads null once that owner is gone.
TEST_F(TimelineTest, BackPointersOutliveTheirOwners)
{
    ProbeFrame* kept = ProbeFrame::at(0);
    kept->retain();
    Timeline* line = timeline(1, {kept});
    line->retain();
    // Nothing here retains the action, so clearing the pool below destroys it while the timeline
    // lives on through its own reference.
    ActionTimeline::create()->addTimeline(line);
    ProbeFrame* stray = ProbeFrame::at(0);
    stray->retain();
    // The new timeline is set as the back pointer but does not hold this frame, so its destruction
    // cannot find the frame through its own list.
    stray->setTimeline(Timeline::create());
    kite::PoolManager::getInstance()->getCurrentPool()->clear();

    EXPECT_EQ(line->getActionTimeline(), nullptr);
    EXPECT_EQ(stray->getTimeline(), nullptr);
    stray->emitEvent();
    // Drops the last reference to the timeline; the kept frame has one of its own and stays
    // readable.
    line->release();
    EXPECT_EQ(kept->getTimeline(), nullptr);
    kept->emitEvent();
    kept->release();
    stray->release();
}

} // namespace
