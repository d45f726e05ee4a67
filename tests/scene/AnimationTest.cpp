/*
 * Pins down how an animation works out its length, what its adders accept and what a clone shares.
 * The helpers cut sprite frames from one picture loaded through the fixture's texture cache, and
 * the tests hand them to the create functions, the adders and clone(). The total of delay units is
 * a stored figure, not a sum taken on request, so some tests change the frames behind it and
 * expect the old number.
 */
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/Animation.h"
#include "kite/scene/AnimationFrame.h"
#include "kite/scene/SpriteFrame.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;

namespace {

class AnimationTest : public SpriteSheetFixture
{
protected:
    // The picture is 16 x 16, so x and y of 0 or 8 pick one of its four quarters and stay inside
    // it.
    SpriteFrame* quadrant(float x, float y)
    {
        return SpriteFrame::createWithTexture(textureCache->addImage(kPicture), Rect(x, y, 8, 8));
    }
    AnimationFrame* frameOf(float delayUnits, const ValueMap& userInfo = ValueMap())
    {
        return AnimationFrame::create(quadrant(0, 0), delayUnits, userInfo);
    }
};

TEST_F(AnimationTest, DurationIsTheTotalOfDelayUnitsTimesTheDelayPerUnit)
{
    // 1 + 2 + 1 = 4 units at 0.1 each make 0.4. The loop count is left out and reads 1.
    Animation* animation = Animation::create({frameOf(1), frameOf(2), frameOf(1)}, 0.1f);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 4);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    EXPECT_EQ(animation->getLoops(), 1u);

    Animation* empty = Animation::createWithSpriteFrames({});
    EXPECT_EQ(empty->getDuration(), 0);
    EXPECT_EQ(empty->getLoops(), 1u);

    // Plain sprite frames are wrapped in animation frames of one unit without user info, so the
    // duration is 2 x 0.5 = 1.
    Animation* fromSpriteFrames =
        Animation::createWithSpriteFrames({quadrant(0, 0), quadrant(8, 0)}, 0.5f, 3);
    EXPECT_FLOAT_EQ(fromSpriteFrames->getDuration(), 1.0f);
    EXPECT_EQ(fromSpriteFrames->getLoops(), 3u);
    EXPECT_EQ(fromSpriteFrames->getFrames().at(1)->getDelayUnits(), 1);
    EXPECT_TRUE(fromSpriteFrames->getFrames().at(1)->getUserInfo().empty());
}

TEST_F(AnimationTest, OnlyTheAddersChangeTheTotalOfDelayUnits)
{
    Animation* animation = Animation::create({frameOf(1), frameOf(2)}, 0.1f);
    animation->addSpriteFrame(quadrant(8, 8));
    animation->addSpriteFrameWithTexture(textureCache->addImage(kPicture), Rect(0, 8, 8, 8));
    animation->addSpriteFrameWithFile(kPicture);
    // The created frames bring 1 + 2 units and the three adders one unit apiece: 3 + 3 = 6.
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 6);
    EXPECT_EQ(animation->getFrames().back()->getSpriteFrame()->getRect(), Rect(0, 0, 16, 16));

    // The list now holds one frame of 10 units, then 20, yet the total stays 6: neither setter
    // recomputes it.
    animation->setFrames({frameOf(10)});
    animation->getFrames().at(0)->setDelayUnits(20);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 6);
}

TEST_F(AnimationTest, AddersRefuseWhatCannotMakeAFrame)
{
    LogCapture log;
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("missing.png");
    animation->addSpriteFrameWithTexture(nullptr, Rect(0, 0, 8, 8));
    animation->addSpriteFrame(nullptr);
    EXPECT_TRUE(animation->getFrames().empty());
    EXPECT_EQ(animation->getTotalDelayUnits(), 0);
    for (const char* line : {"Image: cannot read missing.png: no such file",
                             "addSpriteFrameWithTexture: the texture is null",
                             "addSpriteFrame: the sprite frame is null"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(AnimationTest, CloningAnAnimationSharesItsFramesWhileAFrameClonesItsSpriteFrame)
{
    ValueMap info{{"step", Value(1)}};
    // The clone below must hold this same pointer, so a later change to the frame shows in both
    // animations.
    AnimationFrame* frame = frameOf(2, info);
    Animation* animation = Animation::create({frame}, 0.25f, 4);
    animation->setRestoreOriginalFrame(true);

    Animation* copy = animation->clone();
    EXPECT_NE(copy, animation);
    EXPECT_EQ(copy->getFrames().at(0), frame);
    EXPECT_EQ(copy->getDelayPerUnit(), 0.25f);
    EXPECT_EQ(copy->getLoops(), 4u);
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(copy->getTotalDelayUnits(), 2);

    AnimationFrame* frameCopy = frame->clone();
    EXPECT_NE(frameCopy->getSpriteFrame(), frame->getSpriteFrame());
    EXPECT_EQ(frameCopy->getSpriteFrame()->getRect(), frame->getSpriteFrame()->getRect());
    EXPECT_EQ(frameCopy->getDelayUnits(), 2);
    EXPECT_EQ(frameCopy->getUserInfo().at("step").asInt(), 1);
    // Changing the original's map after cloning shows that the frame's copy has a map of its own.
    frame->getUserInfo()["step"] = Value(2);
    EXPECT_EQ(frameCopy->getUserInfo().at("step").asInt(), 1);
}

TEST_F(AnimationTest, AFrameWithoutASpriteFrameClonesIntoAnotherWithout)
{
    AnimationFrame* made = AnimationFrame::create(nullptr, 1, {});
    AnimationFrame* cleared = frameOf(1);
    SpriteFrame* spriteFrame = cleared->getSpriteFrame();
    // Keeps the sprite frame alive and its count readable after the frame lets go of it; the
    // release() below balances this.
    spriteFrame->retain();
    const auto countBefore = spriteFrame->getReferenceCount();
    cleared->setSpriteFrame(nullptr);
    EXPECT_EQ(spriteFrame->getReferenceCount(), countBefore - 1);
    spriteFrame->release();

    for (AnimationFrame* frame : {made, cleared})
    {
        AnimationFrame* copy = frame->clone();
        EXPECT_EQ(copy->getSpriteFrame(), nullptr);
        EXPECT_EQ(copy->getDelayUnits(), 1);
    }
}

} // namespace
