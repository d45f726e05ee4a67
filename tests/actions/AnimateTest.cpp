/*
 * Checks how Animate turns progress into sprite frames: when each frame shows, which are announced
 * by event, what stop puts back, and how null or unsuitable targets are treated. animationOf
 * builds frames over four quadrants of one picture and gives each its index as user info. The
 * listener collects those indices in announced, while shownQuadrant asks the sprite what it shows
 * now, so a frame that was passed over quickly can still be told from one that was never
 * displayed. Apart from one test that goes through the action manager, progress is handed straight
 * to update as a fraction of all loops together.
 */
#include "kite/scene/ActionManager.h"
#include "kite/actions/Animate.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/scene/Animation.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/scene/SpriteFrame.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;

namespace {

// Frames over the four 8 x 8 quadrants of the fixture's picture, a sprite showing the whole
// picture, and a journal of the frame-displayed events.
class AnimateTest : public SpriteSheetFixture
{
protected:
    void SetUp() override
    {
        SpriteSheetFixture::SetUp();
        texture = textureCache->addImage(kPicture);
        for (auto [x, y] : {std::pair{0, 0}, {8, 0}, {0, 8}, {8, 8}})
            quadrants.pushBack(SpriteFrame::createWithTexture(texture, Rect(x, y, 8, 8)));
        sprite = Sprite::create(kPicture);
        // With a disabled dispatcher no event would arrive, and the tests that expect no
        // announcement would pass without proving anything.
        ASSERT_TRUE(eventDispatcher->isEnabled());
        listener = eventDispatcher->addCustomEventListener(
            AnimationFrame::kDisplayedNotification, [this](EventCustom* event) {
                auto* info = static_cast<AnimationFrame::DisplayedEventInfo*>(event->getUserData());
                announced.push_back(info->userInfo->at("frame").asInt());
                announcedTargets.push_back(info->target);
            });
    }

    void TearDown() override
    {
        // The listener's callback captures this fixture, so it must not stay registered once the
        // fixture is gone.
        eventDispatcher->removeEventListener(listener);
        SpriteSheetFixture::TearDown();
    }

    // Frames over the quadrants with these delay units; each announces its index as "frame".
    Animation* animationOf(const std::vector<float>& delayUnits, float delayPerUnit,
                           unsigned int loops = 1)
    {
        // More than four delay units reuse the quadrants: frame 4 shows quadrant 0 again. The
        // announced index still tells such frames apart.
        Vector<AnimationFrame*> frames;
        for (size_t i = 0; i < delayUnits.size(); ++i)
            frames.pushBack(AnimationFrame::create(quadrants.at(static_cast<ssize_t>(i % 4)),
                                                   delayUnits[i],
                                                   {{"frame", Value(static_cast<int>(i))}}));
        // One loop lasts the sum of the delay units times delayPerUnit, so {1, 1, 2, 0} at 0.25
        // gives one second.
        return Animation::create(frames, delayPerUnit, loops);
    }

    // The quadrant the sprite shows, or -1.
    int shownQuadrant() const
    {
        for (ssize_t i = 0; i < quadrants.size(); ++i)
            if (sprite->isFrameDisplayed(quadrants.at(i)))
                return static_cast<int>(i);
        return -1;
    }

    Texture2D* texture = nullptr;
    Vector<SpriteFrame*> quadrants;
    Sprite* sprite = nullptr;
    EventListenerCustom* listener = nullptr;
    std::vector<int> announced;
    std::vector<Node*> announcedTargets;
};

TEST_F(AnimateTest, FramesShowAtTheirSplitTimesInEveryLoop)
{
    // Delay units 1, 1, 2, 0 over one second per loop: split times 0, 0.25, 0.5 and 1.0.
    Animate* animate = Animate::create(animationOf({1, 1, 2, 0}, 0.25f, 2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.0f);
    animate->startWithTarget(sprite);

    struct Step
    {
        float time;
        int quadrant;
    };
    // 0.6 of the action is 1.2 loops: the second loop has begun with frame 0.
    for (const Step& step : {Step{0, 0}, Step{0.1f, 0}, Step{0.125f, 1}, Step{0.3f, 2},
                             Step{0.6f, 0}, Step{0.7f, 1}, Step{0.8f, 2}, Step{1.0f, 3}})
    {
        // Doubling the fraction gives the position in loops: 0.125 is 0.25 of the first loop and
        // shows frame 1, and 0.7 is 1.4 loops, so 0.4 of the second and frame 1 again. Frame 3
        // splits at 1.0 and is checked at the very end.
        animate->update(step.time);
        EXPECT_EQ(shownQuadrant(), step.quadrant) << "at " << step.time;
    }
}

TEST_F(AnimateTest, StepsTurnElapsedTimeIntoFrames)
{
    actionManager->addAction(Animate::create(animationOf({1, 1}, 0.5f)), sprite, false);
    struct Step
    {
        float delta;
        int quadrant;
    };
    // The first step only starts the clock.
    for (const Step& step : {Step{0.3f, 0}, Step{0.4f, 0}, Step{0.2f, 1}, Step{0.5f, 1}})
    {
        // The frames split at 0 and 0.5 s. After the first step elapsed time runs 0, 0.4, 0.6,
        // 1.1, so the third step brings frame 1 and the fourth ends the action.
        actionManager->update(step.delta);
        EXPECT_EQ(shownQuadrant(), step.quadrant);
    }
    // The manager has dropped the finished action by itself.
    EXPECT_EQ(actionManager->getNumberOfRunningActionsInTarget(sprite), 0);
}

TEST_F(AnimateTest, AnUpdatePassingSeveralSplitTimesShowsAndAnnouncesEachInOrder)
{
    Animate* animate = Animate::create(animationOf({1, 1, 1, 1}, 0.25f));
    animate->startWithTarget(sprite);
    // The split times 0, 0.25, 0.5 and 0.75 all lie before 0.8. The frames in between are not
    // skipped, so their listeners hear of each one even though just the last stays visible.
    animate->update(0.8f);
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(announcedTargets, std::vector<Node*>(4, sprite));
    EXPECT_EQ(shownQuadrant(), 3);
    // Each display is announced once.
    animate->update(0.9f);
    EXPECT_EQ(announced.size(), 4u);
}

TEST_F(AnimateTest, FramesWithoutUserInfoAreNotAnnounced)
{
    // Frames built straight from sprite frames carry no user info; the sprite changes, but no
    // event is sent.
    Animation* animation =
        Animation::createWithSpriteFrames({quadrants.at(0), quadrants.at(1)}, 0.5f);
    Animate* animate = Animate::create(animation);
    animate->startWithTarget(sprite);
    animate->update(1.0f);
    EXPECT_EQ(shownQuadrant(), 1);
    EXPECT_TRUE(announced.empty());
}

TEST_F(AnimateTest, TheRestoreFlagPutsTheStartingFrameBack)
{
    sprite->setSpriteFrame(quadrants.at(3));
    for (bool restore : {true, false})
        for (float stopAt : {0.5f, 1.0f})
        {
            SCOPED_TRACE(std::string(restore ? "restoring" : "keeping") + " at "
                         + std::to_string(stopAt));
            // Set again in each round, since a round that keeps its last frame would otherwise
            // pass that frame on as the next starting frame.
            sprite->setSpriteFrame(quadrants.at(3));
            Animation* animation = animationOf({1, 1, 1}, 0.1f);
            animation->setRestoreOriginalFrame(restore);
            Animate* animate = Animate::create(animation);
            animate->startWithTarget(sprite);
            // Three equal frames split at 0, 1/3 and 2/3, so 0.5 shows quadrant 1 and 1.0 shows
            // quadrant 2. Neither is the starting quadrant 3, which makes a restore visible both
            // halfway and at the end.
            animate->update(stopAt);
            EXPECT_NE(shownQuadrant(), 3);
            animate->stop();
            // Checks both directions: quadrant 3 has to be back when the flag is set and must not
            // be when it is clear.
            EXPECT_EQ(shownQuadrant() == 3, restore);
        }
}

TEST_F(AnimateTest, TheReversePlaysClonedFramesBackwards)
{
    Animation* animation = animationOf({1, 2, 3}, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    Animate* reverse = animate->reverse();
    ASSERT_NE(reverse, nullptr);

    Animation* reversed = reverse->getAnimation();
    EXPECT_FLOAT_EQ(reversed->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(reversed->getLoops(), 2u);
    EXPECT_TRUE(reversed->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(reverse->getDuration(), animate->getDuration());
    ASSERT_EQ(reversed->getFrames().size(), 3);
    for (ssize_t i = 0; i < 3; ++i)
    {
        AnimationFrame* copy = reversed->getFrames().at(i);
        AnimationFrame* source = animation->getFrames().at(2 - i);
        EXPECT_NE(copy, source);
        // The copy goes down to the sprite frame, so changing a reversed frame leaves the source
        // animation as it was.
        EXPECT_NE(copy->getSpriteFrame(), source->getSpriteFrame());
        EXPECT_EQ(copy->getSpriteFrame()->getRect(), source->getSpriteFrame()->getRect());
        EXPECT_EQ(copy->getDelayUnits(), source->getDelayUnits());
        EXPECT_EQ(copy->getUserInfo().at("frame").asInt(), 2 - i);
    }

    reverse->startWithTarget(sprite);
    // Reversed, the units are 3, 2, 1 of 6, with splits at 0, 0.5 and about 0.83. Over two loops
    // 0.4 is 0.8 of the first, which passes the first two frames, 2 and 1.
    reverse->update(0.4f);
    EXPECT_EQ(announced, (std::vector<int>{2, 1}));

    Animate* clone = animate->clone();
    EXPECT_NE(clone->getAnimation(), animation);
    // A clone gets its own Animation over the same frames, whereas reverse() copies the frames as
    // well.
    EXPECT_EQ(clone->getAnimation()->getFrames(), animation->getFrames());
}

TEST_F(AnimateTest, AnAnimationWithoutDurationShowsItsLastFrameAtOnce)
{
    // Two ways to a zero duration: no time per unit, or no units. All split times then fall at the
    // start, so update(0) passes every frame in order.
    for (Animation* animation : {animationOf({1, 1, 1}, 0), animationOf({0, 0, 0}, 0.5f)})
    {
        announced.clear();
        Animate* animate = Animate::create(animation);
        animate->startWithTarget(sprite);
        animate->update(0);
        EXPECT_EQ(shownQuadrant(), 2);
        EXPECT_EQ(announced, (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(AnimateTest, ANewAnimationBringsItsOwnSplitTimes)
{
    Animate* animate = Animate::create(animationOf({1, 1}, 0.5f));
    Animation* six = animationOf({1, 1, 1, 1, 1, 1}, 0.1f);
    animate->setAnimation(six);
    EXPECT_EQ(animate->getAnimation(), six);
    // Six frames at 0.1 would last 0.6 s, but the action keeps the 1 s it was created with and
    // spreads the new frames over it.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
    animate->startWithTarget(sprite);
    // The six splits lie a sixth apart, and each of these times passes exactly one more. Split
    // times left over from the two-frame animation would not give all six indices.
    for (float time : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f})
        animate->update(time);
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(AnimateTest, NullAnimationsAndTargetsAreRefusedWithALogLine)
{
    LogCapture log;
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    Animation* animation = animationOf({1, 1}, 0.5f);
    Animate* animate = Animate::create(animation);
    // A refused null leaves the earlier animation in place, so the action can still be used.
    animate->setAnimation(nullptr);
    EXPECT_EQ(animate->getAnimation(), animation);

    animate->startWithTarget(nullptr);
    // After the refused start there is no target, and both update and stop have to cope with that
    // without announcing a frame.
    animate->update(0.7f);
    animate->stop();
    EXPECT_TRUE(announced.empty());
    for (const char* line :
         {"Animate: create: the animation is null", "Animate: setAnimation: the animation is null",
          "Animate: startWithTarget: the target is null"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(AnimateTest, ATargetThatIsNotASpriteIsLeftAlone)
{
    Node* node = Node::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    for (Node* target : {node, static_cast<Node*>(batch)})
    {
        LogCapture log;
        Animation* animation = animationOf({1, 1}, 0.5f);
        // With the flag set, stop() has a frame to put back, so the restoring path meets the
        // unsuitable target as well.
        animation->setRestoreOriginalFrame(true);
        Animate* animate = Animate::create(animation);
        animate->startWithTarget(target);
        animate->update(0.3f);
        animate->update(1.0f);
        animate->stop();
        EXPECT_TRUE(announced.empty());
        // The whole log text is compared, so the message must appear once for the run and not
        // again for each update or for stop.
        EXPECT_EQ(log.text(),
                  "Animate: the target is not a Sprite; the animation changes nothing\n");
    }

    // Handed a plain node after starting on a sprite.
    Animate* animate = Animate::create(animationOf({1, 1}, 0.5f));
    animate->startWithTarget(sprite);
    animate->update(0);
    // The target changes without a new start. Frame 1 falls due on the plain node, so it is
    // neither shown nor announced, and the sprite keeps frame 0.
    animate->setTarget(node);
    animate->update(1.0f);
    EXPECT_EQ(announced, std::vector<int>{0});
    EXPECT_EQ(shownQuadrant(), 0);
}

TEST_F(AnimateTest, FramesWithoutSpriteFramesAreAnnouncedButShowNothing)
{
    AnimationFrame* made = AnimationFrame::create(nullptr, 1, {{"frame", Value(0)}});
    AnimationFrame* cleared = AnimationFrame::create(quadrants.at(1), 1, {{"frame", Value(1)}});
    // Covers a sprite frame taken away later, next to one that was null from the start.
    cleared->setSpriteFrame(nullptr);
    Animate* animate = Animate::create(Animation::create({made, cleared}, 0.5f));
    // Copying the frames has to work when there is no sprite frame to clone.
    Animate* reverse = animate->reverse();
    for (Animate* action : {animate, reverse})
    {
        sprite->setSpriteFrame(quadrants.at(3));
        action->startWithTarget(sprite);
        action->update(1.0f);
        action->stop();
        EXPECT_EQ(shownQuadrant(), 3);
    }
    // The forward run announces 0, 1 and the reversed one 1, 0; the journal of indices is not
    // cleared in between.
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 1, 0}));
}

} // namespace
