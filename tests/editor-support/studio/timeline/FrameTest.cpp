/*
 * Checks the frame kinds on their own terms: the values they start with, how they tween between
 * two keys, what a clone carries over and which setters are refused. The playing tests put key
 * frames on a node's timelines and move the action to a chosen frame, where a key frame first sets
 * its own value and then applies the fraction of the way to the next one. The clone and setter
 * tests need no action and work on bare frames. A counting node tells a value that was set again
 * from one that was left alone.
 */
#include "kite/editor-support/studio/timeline/AlphaFrame.h"
#include "kite/editor-support/studio/timeline/AnchorPointFrame.h"
#include "kite/editor-support/studio/timeline/ColorFrame.h"
#include "kite/editor-support/studio/timeline/EventFrame.h"
#include "kite/editor-support/studio/timeline/InnerActionFrame.h"
#include "kite/editor-support/studio/timeline/PositionFrame.h"
#include "kite/editor-support/studio/timeline/RotationFrame.h"
#include "kite/editor-support/studio/timeline/RotationSkewFrame.h"
#include "kite/editor-support/studio/timeline/ScaleFrame.h"
#include "kite/editor-support/studio/timeline/SkewFrame.h"
#include "kite/editor-support/studio/timeline/TextureFrame.h"
#include "kite/editor-support/studio/timeline/VisibleFrame.h"
#include "kite/editor-support/studio/timeline/ZOrderFrame.h"
#include "tests/editor-support/studio/timeline/TimelineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace studio::timeline;

namespace {

class FrameTest : public kite::test::TimelineFixture
{};

// A node that counts the position and opacity calls it gets.
class RecordingNode : public kite::Node
{
public:
    // Hides Node's own create, so that tagged<RecordingNode> builds this type and returns it
    // already in the autorelease pool, like other nodes.
    static RecordingNode* create()
    {
        auto* node = new RecordingNode();
        node->autorelease();
        return node;
    }
    // Counts and then forwards, so the node still moves as a plain one would. Only this overload
    // is counted.
    void setPosition(const kite::Vec2& position) override
    {
        ++positionCalls;
        kite::Node::setPosition(position);
    }
    void setOpacity(uint8_t opacity) override
    {
        ++opacityCalls;
        kite::Node::setOpacity(opacity);
    }
    int positionCalls = 0;
    int opacityCalls = 0;
};

TEST_F(FrameTest, NewFramesHoldTheirKindsInitialValues)
{
    // The tween test below leans on such initial values: several of its first key frames are
    // created and given no value at all.
    EXPECT_EQ(ScaleFrame::create()->getScaleX(), 1);
    EXPECT_EQ(ScaleFrame::create()->getScaleY(), 1);
    EXPECT_EQ(AnchorPointFrame::create()->getAnchorPoint(), kite::Vec2(0.5f, 0.5f));
    EXPECT_EQ(ColorFrame::create()->getColor(), kite::Color3B(255, 255, 255));
    EXPECT_EQ(AlphaFrame::create()->getAlpha(), 255);
    EXPECT_TRUE(VisibleFrame::create()->isVisible());
    EXPECT_EQ(InnerActionFrame::create()->getInnerActionType(), InnerActionFrame::SingleFrame);
    EXPECT_TRUE(PositionFrame::create()->isTween());
    // Only event frames are entered when a step passes over them.
    EXPECT_TRUE(EventFrame::create()->isEnterWhenPassed());
    EXPECT_FALSE(PositionFrame::create()->isEnterWhenPassed());
    // InnerActionTest passes the same text as a literal, so a change here has to be made there
    // too.
    EXPECT_EQ(InnerActionFrame::kAllFramesName, "-- ALL --");
}

// Key frames at 0 and 10 of every tweened and every set-once kind, on one node, shown at 5 and 10.
TEST_F(FrameTest, TweenedKindsGoHalfwayAndOthersTakeTheirKeyFrames)
{
    auto* node = tagged(1);
    scene->addChild(node);
    // Rotation and rotation skew are one property of the node, so rotation gets a node of its own.
    auto* turned = tagged(2);
    // Being below the node that runs the action is enough: the action finds it by tag 2, just as
    // it finds its own target by tag 1.
    node->addChild(turned);
    // Sets a value and hands the same frame back with its own type, so that key frames can be
    // written inside the timeline lists.
    auto at = [](auto* frame, auto set) {
        set(frame);
        return frame;
    };
    // Nine of these timelines share tag 1. One node can be driven by many timelines, each with its
    // own kind of frame.
    ActionTimeline* played =
        action(10,
               {
                   timeline(1, {at(frame<PositionFrame>(0),
                                   [](auto* f) {
                                       f->setPosition({0, 0});
                                   }),
                                at(frame<PositionFrame>(10),
                                   [](auto* f) {
                                       f->setPosition({100, 0});
                                   })}),
                   timeline(1, {at(frame<AlphaFrame>(0), [](auto* f) { f->setAlpha(255); }),
                                at(frame<AlphaFrame>(10), [](auto* f) { f->setAlpha(0); })}),
                   timeline(1, {at(frame<ColorFrame>(0),
                                   [](auto* f) {
                                       f->setColor({0, 0, 0});
                                   }),
                                at(frame<ColorFrame>(10),
                                   [](auto* f) {
                                       f->setColor({255, 255, 255});
                                   })}),
                   timeline(1, {at(frame<ScaleFrame>(0), [](auto* f) { f->setScale(1); }),
                                at(frame<ScaleFrame>(10), [](auto* f) { f->setScale(3); })}),
                   timeline(1, {at(frame<RotationSkewFrame>(0), [](auto* f) { f->setSkewX(0); }),
                                at(frame<RotationSkewFrame>(10),
                                   [](auto* f) {
                                       // These drive the node's rotation skew, while the SkewFrame
                                       // timeline below drives its plain skew. Halfway they read
                                       // 45 and 15 against 20, so a mix-up would show.
                                       f->setSkewX(90);
                                       f->setSkewY(30);
                                   })}),
                   timeline(1, {frame<SkewFrame>(0),
                                at(frame<SkewFrame>(10), [](auto* f) { f->setSkewY(40); })}),
                   timeline(2, {frame<RotationFrame>(0), at(frame<RotationFrame>(10),
                                                            [](auto* f) { f->setRotation(-20); })}),
                   timeline(1, {frame<VisibleFrame>(0), at(frame<VisibleFrame>(10),
                                                           [](auto* f) { f->setVisible(false); })}),
                   timeline(1, {frame<ZOrderFrame>(0),
                                at(frame<ZOrderFrame>(10), [](auto* f) { f->setZOrder(7); })}),
                   timeline(1, {frame<AnchorPointFrame>(0), at(frame<AnchorPointFrame>(10),
                                                               [](auto* f) {
                                                                   f->setAnchorPoint({0, 1});
                                                               })}),
               });
    node->runAction(played);

    // The fraction is 5 / 10. Scale goes 1 + (3 - 1) * 0.5 = 2 and rotation 0 - 20 * 0.5 = -10.
    // Visibility, z order and anchor point keep the first key's value until the second key is
    // reached, although these frames are marked as tweens too.
    played->gotoFrameAndPause(5);
    EXPECT_EQ(node->getPosition(), kite::Vec2(50, 0));
    EXPECT_EQ(node->getOpacity(), 127) << "255 - 127.5, truncated";
    EXPECT_EQ(node->getColor(), kite::Color3B(127, 127, 127)) << "127.5, truncated";
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 45);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 15);
    EXPECT_FLOAT_EQ(node->getSkewY(), 20);
    EXPECT_FLOAT_EQ(turned->getRotation(), -10);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getLocalZOrder(), 0);
    EXPECT_EQ(node->getAnchorPoint(), kite::Vec2(0.5f, 0.5f));

    // On the last key there is no next one to go towards, so its values hold in full, and the
    // kinds that do not tween switch here.
    played->gotoFrameAndPause(10);
    EXPECT_EQ(node->getPosition(), kite::Vec2(100, 0));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getLocalZOrder(), 7);
    EXPECT_EQ(node->getAnchorPoint(), kite::Vec2(0, 1));
}

TEST_F(FrameTest, ApplySetsOnlyWhatMoves)
{
    auto* node = tagged<RecordingNode>(1);
    scene->addChild(node);
    auto* still = frame<PositionFrame>(0);
    auto* stillNext = frame<PositionFrame>(10);
    // Equal values on both keys leave a difference of zero, which is what the position frame
    // skips.
    still->setPosition({5, 5});
    stillNext->setPosition({5, 5});
    auto* fade = frame<AlphaFrame>(0);
    auto* fadeNext = frame<AlphaFrame>(10);
    fade->setAlpha(100);
    fadeNext->setAlpha(100);
    ActionTimeline* played =
        action(10, {timeline(1, {still, stillNext}), timeline(1, {fade, fadeNext})});
    node->runAction(played);
    played->gotoFrameAndPlay(0, 10, false);
    // Stops at 9 because reaching the key at 10 would add that frame's own calls to the counts.
    for (int frameIndex = 1; frameIndex < 10; ++frameIndex)
        played->stepToFrame(frameIndex);
    EXPECT_EQ(node->positionCalls, 1) << "only the key frame's own setPosition";
    // One call for entering the key at 0, one for applying frame 0 and nine for frames 1 to 9.
    EXPECT_EQ(node->opacityCalls, 11) << "the key frame's, then one per apply, changed or not";
}

// A timeline that mixes kinds reads nothing of the next frame through the wrong type.
TEST_F(FrameTest, NextFrameOfAnotherKindTweensNothing)
{
    auto* node = tagged(1);
    scene->addChild(node);
    auto* move = frame<PositionFrame>(0);
    move->setPosition({10, 20});
    auto* fade = frame<AlphaFrame>(10);
    fade->setAlpha(0);
    ActionTimeline* played = action(10, {timeline(1, {move, fade})});
    node->runAction(played);
    // Halfway to an alpha frame. The position frame is a tween and would move here if it took its
    // successor for another position frame.
    played->gotoFrameAndPause(5);
    EXPECT_EQ(node->getPosition(), kite::Vec2(10, 20));
}

TEST_F(FrameTest, CloneCopiesValuesAndIndexButNoBinding)
{
    auto* node = tagged(1);
    auto* position = frame<PositionFrame>(7);
    position->setPosition({3, 4});
    // Bound on purpose: a copy with no node then shows that the binding was dropped and not merely
    // absent.
    position->setNode(node);
    auto* positionCopy = dynamic_cast<PositionFrame*>(position->clone());
    ASSERT_NE(positionCopy, nullptr);
    EXPECT_TRUE(positionCopy->isTween());
    EXPECT_EQ(positionCopy->getFrameIndex(), 7);
    EXPECT_EQ(positionCopy->getPosition(), kite::Vec2(3, 4));
    EXPECT_EQ(positionCopy->getNode(), nullptr);
    EXPECT_EQ(positionCopy->getTimeline(), nullptr);

    // Tweening is on by default, so only a frame with it turned off can show that clone copies the
    // flag.
    auto* still = frame<AlphaFrame>(2, false);
    EXPECT_FALSE(still->clone()->isTween());

    auto* event = frame<EventFrame>(3);
    event->setEvent("hit");
    auto* eventCopy = dynamic_cast<EventFrame*>(event->clone());
    ASSERT_NE(eventCopy, nullptr);
    EXPECT_EQ(eventCopy->getEvent(), "hit");
    EXPECT_TRUE(eventCopy->isEnterWhenPassed());

    // Number mode and name mode need a frame each, since either mode refuses the setters of the
    // other.
    auto* byNumbers = frame<InnerActionFrame>(1);
    byNumbers->setInnerActionType(InnerActionFrame::NoLoopAction);
    byNumbers->setStartFrameIndex(4);
    byNumbers->setEndFrameIndex(9);
    byNumbers->setSingleFrameIndex(6);
    auto* numbersCopy = dynamic_cast<InnerActionFrame*>(byNumbers->clone());
    ASSERT_NE(numbersCopy, nullptr);
    EXPECT_EQ(numbersCopy->getInnerActionType(), InnerActionFrame::NoLoopAction);
    EXPECT_EQ(numbersCopy->getStartFrameIndex(), 4);
    EXPECT_EQ(numbersCopy->getEndFrameIndex(), 9);
    EXPECT_EQ(numbersCopy->getSingleFrameIndex(), 6);
    EXPECT_FALSE(numbersCopy->isEnterWithName());

    auto* byName = frame<InnerActionFrame>(1);
    byName->setEnterWithName(true);
    byName->setAnimationName("run");
    auto* nameCopy = dynamic_cast<InnerActionFrame*>(byName->clone());
    ASSERT_NE(nameCopy, nullptr);
    EXPECT_TRUE(nameCopy->isEnterWithName());
    EXPECT_EQ(nameCopy->getAnimationName(), "run");
}

TEST_F(FrameTest, InnerActionSettersOfTheOtherModeAreRefused)
{
    kite::test::LogCapture log;
    auto* byNumbers = InnerActionFrame::create();
    byNumbers->setAnimationName("run");
    EXPECT_EQ(byNumbers->getAnimationName(), "");
    EXPECT_TRUE(log.contains("takes no range name"));

    auto* byName = InnerActionFrame::create();
    // Accepted, as the frame is still in number mode. Once the mode changes, 4 is refused and the
    // earlier 3 stays, while the end frame, never set before, remains 0.
    byName->setStartFrameIndex(3);
    byName->setEnterWithName(true);
    byName->setStartFrameIndex(4);
    byName->setEndFrameIndex(5);
    EXPECT_EQ(byName->getStartFrameIndex(), 3);
    EXPECT_EQ(byName->getEndFrameIndex(), 0);
    EXPECT_TRUE(log.contains("takes no start frame"));
    EXPECT_TRUE(log.contains("takes no end frame"));
}

} // namespace
