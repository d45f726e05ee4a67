#include "kite/actions/MoveTo.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/editor-support/scene-builder/SBEaseInstant.h"
#include "kite/editor-support/scene-builder/SBKeyframe.h"
#include "kite/editor-support/scene-builder/SBRotateTo.h"
#include "kite/editor-support/scene-builder/SBRotateXTo.h"
#include "kite/editor-support/scene-builder/SBRotateYTo.h"
#include "kite/editor-support/scene-builder/SBSequence.h"
#include "kite/editor-support/scene-builder/SBSetSpriteFrame.h"
#include "kite/editor-support/scene-builder/SBSoundEffect.h"
#include "kite/runtime/RefGuard.h"
#include "kite/scene/Node.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scenebuilder;

namespace {

using SceneBuilderSequenceTest = kite::test::SceneWithoutDirector;

TEST_F(SceneBuilderSequenceTest, NewKeyframesAndSequencesStartEmpty)
{
    SBKeyframe* keyframe = SBKeyframe::create();
    EXPECT_EQ(keyframe->getTime(), 0.0f);
    EXPECT_EQ(keyframe->getEasingType(), static_cast<int>(SBKeyframe::EasingType::INSTANT));
    EXPECT_EQ(keyframe->getEasingOption(), 0.0f);
    EXPECT_EQ(keyframe->getObject(), nullptr);
    EXPECT_TRUE(keyframe->getValue().isNull());

    SBSequence* sequence = SBSequence::create();
    EXPECT_EQ(sequence->getDuration(), 0.0f);
    EXPECT_STREQ(sequence->getName(), "");
    EXPECT_EQ(sequence->getSequenceId(), 0);
    // A sequence made in code chains to sequence 0 until told otherwise.
    EXPECT_EQ(sequence->getChainedSequenceId(), 0);
    EXPECT_EQ(sequence->getCallbackChannel(), nullptr);

    SBSequenceProperty* channel = SBSequenceProperty::create();
    EXPECT_STREQ(channel->getName(), "");
    EXPECT_EQ(channel->getType(), 0);
}

TEST_F(SceneBuilderSequenceTest, SettingTheHeldChannelOrObjectKeepsItAlive)
{
    SBSequence* sequence = SBSequence::create();
    auto* channel = SBSequenceProperty::create();
    sequence->setCallbackChannel(channel);
    sequence->setSoundChannel(channel);
    const unsigned held = channel->getReferenceCount();
    sequence->setCallbackChannel(channel);
    sequence->setSoundChannel(channel);
    EXPECT_EQ(channel->getReferenceCount(), held);

    SBKeyframe* keyframe = SBKeyframe::create();
    auto* node = kite::Node::create();
    keyframe->setObject(node);
    const unsigned heldNode = node->getReferenceCount();
    keyframe->setObject(node);
    EXPECT_EQ(node->getReferenceCount(), heldNode);
    keyframe->setObject(nullptr);
    EXPECT_EQ(node->getReferenceCount(), heldNode - 1);
}

// Each rotation action turns its own angle straight to the destination, never the short way.
TEST_F(SceneBuilderSequenceTest, RotationsTurnStraightToTheirAngle)
{
    struct Case
    {
        const char* name;
        kite::ActionInterval* (*make)(float, float);
        float (*read)(kite::Node*);
        void (*write)(kite::Node*, float);
    };
    const Case cases[] = {
        {"rotation",
         [](float d, float a) -> kite::ActionInterval* { return SBRotateTo::create(d, a); },
         [](kite::Node* n) { return n->getRotation(); },
         [](kite::Node* n, float a) { n->setRotation(a); }},
        {"rotationX",
         [](float d, float a) -> kite::ActionInterval* { return SBRotateXTo::create(d, a); },
         [](kite::Node* n) { return n->getRotationSkewX(); },
         [](kite::Node* n, float a) { n->setRotationSkewX(a); }},
        {"rotationY",
         [](float d, float a) -> kite::ActionInterval* { return SBRotateYTo::create(d, a); },
         [](kite::Node* n) { return n->getRotationSkewY(); },
         [](kite::Node* n, float a) { n->setRotationSkewY(a); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* node = kite::Node::create();
        c.write(node, 350.0f);
        kite::ActionInterval* turn = c.make(1.0f, 10.0f);
        turn->startWithTarget(node);
        turn->update(0.5f);
        // Half-way from 350 back to 10 is 180: the long way round.
        EXPECT_FLOAT_EQ(c.read(node), 180.0f);
        turn->update(1.0f);
        EXPECT_FLOAT_EQ(c.read(node), 10.0f);
        EXPECT_EQ(turn->reverse(), nullptr);

        // Without duration: the start angle on the first step, the destination on the next.
        c.write(node, 30.0f);
        kite::ActionInterval* instant = c.make(0.0f, 90.0f);
        EXPECT_GT(instant->getDuration(), 0.0f);
        instant->startWithTarget(node);
        instant->step(1.0f / 60);
        EXPECT_FLOAT_EQ(c.read(node), 30.0f);
        instant->step(1.0f / 60);
        EXPECT_FLOAT_EQ(c.read(node), 90.0f);
    }
}

TEST_F(SceneBuilderSequenceTest, FrameAndSoundActionsReverseIntoCopies)
{
    SBSetSpriteFrame* show = SBSetSpriteFrame::create(nullptr);
    SBSetSpriteFrame* showAgain = show->reverse();
    ASSERT_NE(showAgain, nullptr);
    EXPECT_NE(showAgain, show);

    SBSoundEffect* sound = SBSoundEffect::create("pop.wav", 1.5f, -0.25f, 0.5f);
    SBSoundEffect* copy = sound->reverse();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSoundFile(), "pop.wav");
    EXPECT_EQ(copy->getPitch(), 1.5f);
    EXPECT_EQ(copy->getPan(), -0.25f);
    EXPECT_EQ(copy->getGain(), 0.5f);
}

TEST_F(SceneBuilderSequenceTest, EaseInstantJumpsToTheInnerActionsEnd)
{
    auto* node = kite::Node::create();
    SBEaseInstant* ease = SBEaseInstant::create(kite::MoveTo::create(1.0f, kite::Vec2(40, 20)));
    ASSERT_NE(ease, nullptr);
    ease->startWithTarget(node);
    ease->update(0.0f);
    EXPECT_EQ(node->getPosition(), kite::Vec2(40, 20));
    ease->update(-0.5f);
    EXPECT_EQ(node->getPosition(), kite::Vec2(0, 0));
    // A move to a point has no reverse, so neither has its instant ease.
    EXPECT_EQ(ease->reverse(), nullptr);
    EXPECT_EQ(SBEaseInstant::create(nullptr), nullptr);
}

TEST_F(SceneBuilderSequenceTest, SetSpriteFrameLeavesANodeThatIsNoSpriteAlone)
{
    kite::test::LogCapture log;
    auto* node = kite::Node::create();
    SBSetSpriteFrame* show = SBSetSpriteFrame::create(nullptr);
    show->startWithTarget(node);
    show->update(1.0f);
    show->update(1.0f);
    EXPECT_TRUE(log.contains("not a sprite"));
}

TEST_F(SceneBuilderSequenceTest, SoundEffectPlaysWithItsOwnPitchPanAndGain)
{
    std::vector<KiteAudio::SimpleAudioEngine::Call> calls;
    KiteAudio::SimpleAudioEngine::setCallObserver(
        [&](const KiteAudio::SimpleAudioEngine::Call& call) {
            if (call.operation == "playEffect")
                calls.push_back(call);
        });
    auto* node = kite::Node::create();
    SBSoundEffect* sound = SBSoundEffect::create("pop.wav", 1.5f, -0.25f, 0.5f);
    sound->startWithTarget(node);
    sound->step(0.0f);
    KiteAudio::SimpleAudioEngine::setCallObserver(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, "pop.wav, false, 1.5, -0.25, 0.5");
}

} // namespace
