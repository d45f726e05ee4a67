/*
 * Plays movements on small armatures and checks the poses, events and movement names that result.
 * Most tests register the hero, whose arm goes from 0 to 90 in a looping or single "walk" of ten
 * frames, create the armature, call play and then step it frame by frame. Armature data must be
 * registered before the armature is created, and an EventLog attached before play, because play
 * itself already reports the start. Tests that need other data register their own or reset the
 * manager first.
 */
#include "kite/editor-support/studio/armature/ArmatureAnimation.h"
#include "tests/editor-support/studio/armature/ArmatureFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace studio;
using namespace studio::test;

namespace {

// The last field is the log's own count of updates when the event came in. The two before it are
// the frame numbers passed by the callback.
struct FrameEventRecord
{
    Bone* bone;
    std::string name;
    int origin;
    int current;
    int frame;
};

// Records the events of an armature's animation with the frame they arrived after.
struct EventLog
{
    // Both callbacks capture this, so the log must stay where it is and outlive every play and
    // update that can report an event. Do not copy it or return it from a helper.
    explicit EventLog(Armature* armature)
    {
        ArmatureAnimation* animation = armature->getAnimation();
        animation->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string&) {
                movements.push_back({type, frame});
            });
        animation->setFrameEventCallFunc(
            [this](Bone* bone, const std::string& name, int origin, int current) {
                frames.push_back({bone, name, origin, current, frame});
            });
    }

    std::vector<std::pair<MovementEventType, int>> movements;
    std::vector<FrameEventRecord> frames;
    // Moved on by the test's loop, not by the animation. An event stamped 0 therefore arrived
    // during play.
    int frame = 0;
};

using ArmatureAnimationTest = ArmatureFixture;

TEST_F(ArmatureAnimationTest, TheArmFollowsItsKeyFramesAndLoops)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->play("walk", 0, 1);

    // Ten updates cover the 90, so each adds 9: frame 3 gives 27. Frame 11 is one frame into the
    // second pass and gives 9 again. The world value is 50 more in each row.
    const struct
    {
        int frame;
        float tweenX;
        float worldX;
    } expected[] = {{0, 0, 50}, {1, 9, 59}, {3, 27, 77}, {10, 90, 140}, {11, 9, 59}};
    int played = 0;
    for (const auto& row : expected)
    {
        // The rows hold frames counted from play, so only the difference is advanced: 0, 1, 2, 7
        // and 1 updates on one armature.
        advance(armature, row.frame - played);
        played = row.frame;
        EXPECT_NEAR(tweenX(armature, "arm"), row.tweenX, 1e-3) << "frame " << row.frame;
        EXPECT_NEAR(worldX(armature, "arm"), row.worldX, 1e-3) << "frame " << row.frame;
    }
}

TEST_F(ArmatureAnimationTest, ALoopingMovementStartsOnceAndCompletesEachPass)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    EventLog log(armature);
    armature->getAnimation()->play("walk", 0, 1);
    // Delivered inside play: a blend of no frames ends in play's own update.
    ASSERT_EQ(log.movements.size(), 1u);
    EXPECT_EQ(log.movements[0].first, MOVEMENT_START);
    // The log's counter is the loop variable, which stamps each event with the update that caused
    // it. 25 updates make two full passes and half of a third, which must report nothing.
    for (log.frame = 1; log.frame <= 25; ++log.frame)
        armature->update(1.0f / 60);

    const std::vector<std::pair<MovementEventType, int>> movements = {
        {MOVEMENT_START, 0}, {MOVEMENT_LOOP_COMPLETE, 10}, {MOVEMENT_LOOP_COMPLETE, 20}};
    EXPECT_EQ(log.movements, movements);
    ASSERT_EQ(log.frames.size(), 2u);
    // "hit" sits on key frame 9 but arrives with update 10. The ten updates are spread over the
    // span from frame 0 to 9, so update 9 has reached only 0.9 x 9 = 8.1.
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(log.frames[i].bone, armature->getBone("arm"));
        EXPECT_EQ(log.frames[i].name, "hit");
        EXPECT_EQ(log.frames[i].origin, 9);
        EXPECT_EQ(log.frames[i].current, 9);
        EXPECT_EQ(log.frames[i].frame, int(10 * (i + 1)));
    }
}

TEST_F(ArmatureAnimationTest, AMovementPlayedOnceCompletesAndHoldsItsLastPose)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    EventLog log(armature);
    // The last argument is 0 here, which plays the movement once instead of looping.
    armature->getAnimation()->play("walk", 0, 0);
    for (log.frame = 1; log.frame <= 15; ++log.frame)
        armature->update(1.0f / 60);

    const std::vector<std::pair<MovementEventType, int>> movements = {{MOVEMENT_START, 0},
                                                                      {MOVEMENT_COMPLETE, 10}};
    EXPECT_EQ(log.movements, movements);
    // Five updates past the end the arm is still at 90; a loop would have it at 45 by then.
    EXPECT_FLOAT_EQ(tweenX(armature, "arm"), 90);
    // A finished movement gives up its name, though its pose stays.
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
}

TEST_F(ArmatureAnimationTest, NoListenerMeansNoEventRecords)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    armature->getAnimation()->play("walk", 0, 1);
    // In the looping test 25 updates bring two loop ends and two frame events, so there is plenty
    // to record; without a listener no record may even be built.
    advance(armature, 25);
    EXPECT_EQ(armature->getAnimation()->getEventRecordsMade(), 0u);
}

TEST_F(ArmatureAnimationTest, SpeedAndEasingShapeTheArmAfterThreeFrames)
{
    // Three of ten updates are a progress of 0.3. The sine curve turns that into about 0.206, so
    // the arm is near 18.6 where linear motion has 27.
    const float sineInOut = 90 * 0.5f * (1 - std::cos(float(M_PI) * 0.3f));
    // prepare changes the registered data before the armature exists, beforePlay the armature
    // itself. At double speed three updates count as six, hence 54; without interpolation the arm
    // stays at the 0 of its first key frame.
    const struct
    {
        const char* change;
        std::function<void(Hero&)> prepare;
        std::function<void(Armature*)> beforePlay;
        float expected;
    } cases[] = {
        {"speed scale 2", [](Hero&) {}, [](Armature* a) { a->getAnimation()->setSpeedScale(2); },
         54},
        {"sine in-out", [](Hero& h) { h.armFirst->tweenEasing = 3; }, [](Armature*) {}, sineInOut},
        {"no interpolation", [](Hero& h) { h.armFirst->tweenEasing = Tween::NO_INTERPOLATION; },
         [](Armature*) {}, 0},
        // A custom curve needs eight values; with fewer the time passes unchanged.
        {"custom with four values",
         [](Hero& h) {
             const float params[] = {0.1f, 0.9f, 0.2f, 0.8f};
             h.armFirst->tweenEasing = -1;
             h.armFirst->setEasingParams(params, 4);
         },
         [](Armature*) {}, 27},
    };
    for (const auto& c : cases)
    {
        // The previous case has changed its key frames, so each one starts from an empty manager
        // and a fresh hero.
        resetManager();
        Hero hero = registerHero();
        c.prepare(hero);
        Armature* armature = Armature::create("hero");
        c.beforePlay(armature);
        armature->getAnimation()->play("walk", 0, 1);
        advance(armature, 3);
        EXPECT_NEAR(tweenX(armature, "arm"), c.expected, 0.01) << c.change;
    }
}

TEST_F(ArmatureAnimationTest, KeyFramesTintTheShownDisplayUnderTheArmaturesColour)
{
    Hero hero = registerHero();
    // Only red and alpha of the last key frame go to 0. Green and blue have to stay at 255, and
    // the alpha shows up as the display's opacity.
    hero.armLast->usesColor = true;
    hero.armLast->r = 0;
    hero.armLast->a = 0;
    Armature* armature = Armature::create("hero");
    kite::Node* display = kite::Node::create();
    // Added before play, so that the tint of the following updates has a display to act on.
    armature->getBone("arm")->addDisplay(display, 0);
    armature->getAnimation()->play("walk", 0, 1);
    advance(armature, 3);
    // 2.7 of 9 frames from 255 towards 0, truncated.
    EXPECT_EQ(display->getColor(), kite::Color3B(178, 255, 255));
    EXPECT_EQ(display->getOpacity(), 178);

    // The armature's colour multiplies the tint channel by channel: red 128 x 178 / 255 is 89,
    // green 0, blue 255. It takes effect at once, with no update in between.
    armature->setColor(kite::Color3B(128, 0, 255));
    EXPECT_EQ(display->getColor(), kite::Color3B(128 * 178 / 255, 0, 255));
}

TEST_F(ArmatureAnimationTest, NewerDataKeysBonesFromTheirSetupPose)
{
    // The arm's key frames hold x 0, so its place comes from its setup pose: 50 from the body, 20
    // from the bone data and 0 from the key, 70 in all. The body is listed after the arm that
    // names it as parent.
    FrameData* first = keyFrame(0, 9, 0);
    FrameData* last = keyFrame(9, 1, 0);
    registerArmature(
        "hero", {boneData("arm", "body", 20), boneData("body")},
        {movement("walk", 10, true,
                  {track("body", {keyFrame(0, 10, 50)}), track("arm", {first, last})})},
        0.3f);
    Armature* armature = Armature::create("hero");
    armature->getAnimation()->play("walk", 0, 1);
    advance(armature, 2);
    EXPECT_FLOAT_EQ(worldX(armature, "arm"), 70);
    EXPECT_FLOAT_EQ(armature->getBone("arm")->getWorldInfo()->scaleX, 1);
    EXPECT_FLOAT_EQ(armature->getBone("arm")->getWorldInfo()->scaleY, 1);
}

TEST_F(ArmatureAnimationTest, StalledFramesAndEmptyMovementsMoveNothing)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    armature->getAnimation()->play("walk", 0, 1);
    advance(armature, 3);
    // A step of 1.5 seconds leaves the arm at 27, where the three frames before put it.
    armature->update(1.5f);
    EXPECT_FLOAT_EQ(tweenX(armature, "arm"), 27);

    // The end of the movement is no frame to jump to.
    armature->getAnimation()->gotoAndPlay(10);
    EXPECT_FLOAT_EQ(tweenX(armature, "arm"), 27);

    resetManager();
    registerArmature("still", {boneData("arm")},
                     {movement("pose", 0, true, {track("arm", {keyFrame(0, 1, 33)})})});
    Armature* still = Armature::create("still");
    // Starts away from both 0 and 33, so the 33 checked after play must have come from play
    // itself.
    still->getBone("arm")->getTweenData()->x = 5;
    EventLog log(still);
    still->getAnimation()->play("pose", 0, 1);
    EXPECT_FLOAT_EQ(tweenX(still, "arm"), 33);
    advance(still, 20);
    EXPECT_FLOAT_EQ(tweenX(still, "arm"), 33);
    // A movement of no frames sets its pose but reports nothing, not even a start, although the
    // log was attached in time.
    EXPECT_TRUE(log.movements.empty());
    EXPECT_TRUE(log.frames.empty());
}

TEST_F(ArmatureAnimationTest, JumpingToAFrameReportsNoFrameEvents)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    EventLog log(armature);
    armature->getAnimation()->play("walk", 0, 1);
    // The jump lands exactly on key frame 9 and gives 90, where nine played updates give 81. The
    // "hit" of that key frame stays silent, being reached by a jump.
    armature->getAnimation()->gotoAndPlay(9);
    EXPECT_FLOAT_EQ(tweenX(armature, "arm"), 90);
    EXPECT_TRUE(log.frames.empty());
}

TEST_F(ArmatureAnimationTest, JumpingInAOneFrameMovementKeepsPosesFinite)
{
    // From the first to the last frame of a one-frame movement there are 1 - 1 = 0 frames. A
    // progress divided by that span would be infinite or not a number, and would spread from the
    // tween to the bone's transform, so all three are checked.
    registerArmature("blink", {boneData("eye")},
                     {movement("once", 1, true, {track("eye", {keyFrame(0, 1, 4)})})});
    Armature* armature = Armature::create("blink");
    armature->getAnimation()->play("once", 0, 1);
    armature->getAnimation()->gotoAndPlay(0);
    advance(armature, 2);
    EXPECT_TRUE(std::isfinite(tweenX(armature, "eye")));
    EXPECT_TRUE(std::isfinite(armature->getAnimation()->getProgress()));
    EXPECT_TRUE(std::isfinite(armature->getBone("eye")->getNodeToArmatureTransform().m[12]));
}

TEST_F(ArmatureAnimationTest, MovementListsPlayInTurn)
{
    // None of the movements loops, so each is done after its two frames and the list can go on.
    std::vector<MovementData*> movements;
    for (const char* name : {"a", "b", "c"})
        movements.push_back(movement(name, 2, false, {track("arm", {keyFrame(0, 2, 0)})}));
    registerArmature("list", {boneData("arm")}, movements);

    // played holds the name seen before each advance of two frames. Without a loop it is empty
    // from the fourth look on; with one the list starts over at "a". An empty list plays nothing
    // even when asked to loop.
    const struct
    {
        std::vector<std::string> names;
        bool loop;
        std::vector<std::string> played;
    } cases[] = {
        {{"a", "b", "c"}, false, {"a", "b", "c", "", ""}},
        {{"a", "b", "c"}, true, {"a", "b", "c", "a", "b"}},
        {{}, true, {"", "", "", "", ""}},
    };
    for (const auto& c : cases)
    {
        Armature* armature = Armature::create("list");
        armature->getAnimation()->playWithNames(c.names, 0, c.loop);
        std::vector<std::string> played;
        for (size_t i = 0; i < c.played.size(); ++i)
        {
            played.push_back(armature->getAnimation()->getCurrentMovementID());
            advance(armature, 2);
        }
        EXPECT_EQ(played, c.played) << "loop " << c.loop << ", " << c.names.size() << " names";
    }
}

TEST_F(ArmatureAnimationTest, UnknownMovementsAndIndexesAreRefused)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    ArmatureAnimation* animation = armature->getAnimation();
    kite::test::LogCapture log;
    // "walk" is the hero's single movement, so 1 is the first index past the end.
    animation->play("");
    animation->play("run");
    animation->playWithIndex(1);
    animation->playWithIndex(-1);
    // One bad index refuses the whole list, though 0 alone is valid, as the last call shows.
    animation->playWithIndexes({0, 4});
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    EXPECT_TRUE(log.contains("run"));
    animation->playWithIndexes({0});
    EXPECT_EQ(animation->getCurrentMovementID(), "walk");
}

TEST_F(ArmatureAnimationTest, ABoneWithoutATrackIsHiddenAndStopped)
{
    // "two" has a track for "kept" only, which leaves the other bones without one when it starts.
    registerArmature(
        "pair", {boneData("kept"), boneData("left"), boneData("ignoring")},
        {movement("one", 10, true,
                  {track("kept", {keyFrame(0, 10, 1)}), track("left", {keyFrame(0, 10, 1)}),
                   track("ignoring", {keyFrame(0, 10, 1)})}),
         movement("two", 10, true, {track("kept", {keyFrame(0, 10, 1)})})});
    Armature* armature = Armature::create("pair");
    for (const char* name : {"left", "ignoring"})
    {
        Bone* bone = armature->getBone(name);
        bone->addDisplay(kite::Node::create(), 0);
    }
    // Opts this bone out: it keeps its display and its running tween when the new movement has no
    // track for it.
    armature->getBone("ignoring")->setIgnoreMovementBoneData(true);
    armature->getAnimation()->play("one");
    // Makes sure the bone is shown under "one"; otherwise the -1 below would not prove that "two"
    // hid it.
    ASSERT_EQ(armature->getBone("left")->getDisplayManager()->getCurrentDisplayIndex(), 0);
    armature->getAnimation()->play("two");

    Bone* left = armature->getBone("left");
    EXPECT_EQ(left->getDisplayManager()->getCurrentDisplayIndex(), -1);
    EXPECT_TRUE(left->getTween()->isCompleted());
    Bone* ignoring = armature->getBone("ignoring");
    EXPECT_EQ(ignoring->getDisplayManager()->getCurrentDisplayIndex(), 0);
    EXPECT_FALSE(ignoring->getTween()->isCompleted());
}

TEST_F(ArmatureAnimationTest, ARepeatedZOrderLeavesTheBonesUnsorted)
{
    registerArmature(
        "layers", {boneData("arm")},
        {movement("walk", 10, true,
                  {track("arm", {keyFrame(0, 3, 0), keyFrame(3, 3, 0), keyFrame(6, 4, 0)})})});
    Armature* armature = Armature::create("layers");
    armature->getAnimation()->play("walk", 0, 1);
    Bone* arm = armature->getBone("arm");
    // Read after play, so that only the updates count. The key frames repeat one z order, and
    // passing those at 3 and 6 within eight updates must not reorder the arm.
    const int arrival = arm->getOrderOfArrival();
    advance(armature, 8);
    EXPECT_EQ(arm->getOrderOfArrival(), arrival);
}

} // namespace
