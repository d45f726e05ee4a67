/*
 * Exercises a live Armature: building the bone tree from registered data, changing it while a
 * movement plays, nesting armatures, and listeners that alter the armature during an update. A
 * test registers data by name, creates the armature from that name, plays a movement and steps it
 * in frames of 1/60 s, then reads tween or world positions. Registration has to come before
 * creation, since an unknown name gives null. Objects come from the autorelease pool, so a test
 * that clears the pool midway retains its armature first and releases it at the end.
 */
#include "kite/editor-support/studio/armature/Armature.h"
#include "tests/editor-support/studio/armature/ArmatureFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace studio;
using namespace studio::test;

namespace {

using ArmatureTest = ArmatureFixture;

TEST_F(ArmatureTest, AnUnnamedArmatureRegistersEmptyDataAndAnUnknownNameGivesNull)
{
    Armature* armature = Armature::create("");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getName(), "new_armature");
    EXPECT_TRUE(armature->getBoneDic().empty());
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // The empty name is replaced by "new_armature", and empty armature and animation data are
    // registered under it, so later lookups by that name succeed.
    ASSERT_NE(manager->getArmatureData("new_armature"), nullptr);
    EXPECT_TRUE(manager->getArmatureData("new_armature")->boneDataByName.empty());
    ASSERT_NE(manager->getAnimationData("new_armature"), nullptr);
    EXPECT_EQ(manager->getAnimationData("new_armature")->getMovementCount(), 0);
    EXPECT_EQ(armature->getVersion(), 0.0f);

    EXPECT_EQ(Armature::create("ghost"), nullptr);
}

TEST_F(ArmatureTest, BonesAreBuiltParentsFirstWhateverTheMapOrder)
{
    // A chain listed backwards, and a bone whose parent is listed twice over.
    registerArmature("chain",
                     {boneData("d", "c"), boneData("c", "b"), boneData("b", "a"), boneData("a"),
                      boneData("e", "a")},
                     {});
    Armature* armature = Armature::create("chain");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getBoneDic().size(), 5u);
    // Every bone is a child node of the armature itself, however deep it sits in the bone tree;
    // only "a" is a top bone.
    EXPECT_EQ(armature->getChildrenCount(), 5);
    ASSERT_EQ(armature->getTopBoneList().size(), 1);
    EXPECT_EQ(armature->getTopBoneList().at(0), armature->getBone("a"));
    for (const char* child : {"b", "c", "d", "e"})
    {
        const std::string parent = armature->getBone(child)->getBoneData()->parentName;
        EXPECT_EQ(armature->getBone(child)->getParentBone(), armature->getBone(parent)) << child;
    }
    // The children of "a" are "b" and "e"; "c" and "d" hang further down the chain.
    EXPECT_EQ(armature->getBone("a")->getChildBones().size(), 2);
}

TEST_F(ArmatureTest, BadBoneTreesAreRefusedOrMended)
{
    // Has to exist before the armatures are created, because the messages are logged during
    // creation.
    kite::test::LogCapture log;
    registerArmature("orphan", {boneData("lost", "nobody")}, {});
    Armature* orphan = Armature::create("orphan");
    ASSERT_NE(orphan, nullptr);
    // A bone whose parent name matches nothing is kept as a top bone, with a message that names
    // the absent parent.
    EXPECT_EQ(orphan->getTopBoneList().size(), 1);
    EXPECT_EQ(orphan->getBone("lost")->getParentBone(), nullptr);
    EXPECT_TRUE(log.contains("nobody"));

    registerArmature("cycle", {boneData("a", "b"), boneData("b", "a")}, {});
    // Here no bone could be built first, as each needs the other as its parent, so the whole
    // armature is refused instead of mended.
    EXPECT_EQ(Armature::create("cycle"), nullptr);
    EXPECT_TRUE(log.contains("own ancestor"));
}

TEST_F(ArmatureTest, ABoneWithoutAParentIsNoLongerUpdatedUntilItGetsOneAgain)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    armature->getAnimation()->play("walk", 0, 1);
    Bone* arm = armature->getBone("arm");

    // An empty parent name takes the arm out of the body's children without making it a top bone,
    // so no update reaches it.
    armature->changeBoneParent(arm, "");
    EXPECT_EQ(arm->getParentBone(), nullptr);
    EXPECT_FALSE(armature->getTopBoneList().contains(arm));
    advance(armature, 3);
    // Still the value from frame 0, the body's 50 plus the arm's 0, after three updates.
    EXPECT_FLOAT_EQ(worldX(armature, "arm"), 50);

    armature->changeBoneParent(arm, "body");
    EXPECT_EQ(arm->getParentBone(), armature->getBone("body"));
    advance(armature, 1);
    // The arm's tween kept running while it had no parent. The 10-frame movement carries x from 0
    // to 90, which is 9 per update, so 3 + 1 updates give 36 on top of the body's 50.
    EXPECT_FLOAT_EQ(worldX(armature, "arm"), 50 + 36);

    // Under its own child it would update itself without end.
    kite::test::LogCapture log;
    armature->changeBoneParent(armature->getBone("body"), "arm");
    // The request is refused with a message, and the body keeps the state it had, a top bone
    // without a parent.
    EXPECT_EQ(armature->getBone("body")->getParentBone(), nullptr);
    EXPECT_FALSE(log.text().empty());
}

TEST_F(ArmatureTest, RemovedBonesLeaveNoDanglingLinks)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    // Held across the pool clears that free the removed bones.
    armature->retain();
    armature->getAnimation()->play("walk", 0, 1);
    Bone* arm = armature->getBone("arm");
    // Without the recursive flag only the body goes; the arm stays in the armature but loses its
    // parent link. Clearing the pool next frees the body, so a link left behind would be read
    // after its death by the updates below.
    armature->removeBone(armature->getBone("body"), false);
    kite::PoolManager::getInstance()->getCurrentPool()->clear();

    EXPECT_EQ(armature->getBone("body"), nullptr);
    EXPECT_EQ(arm->getParentBone(), nullptr);
    advance(armature, 2);
    // The name "body" no longer matches a bone, and the call has to cope with that.
    armature->changeBoneParent(arm, "body");
    armature->removeBone(arm, true);
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    advance(armature, 2);
    EXPECT_TRUE(armature->getBoneDic().empty());
    EXPECT_EQ(armature->getChildrenCount(), 0);
    // Removing a bone must also take its tween out of the animation, or the next update would
    // drive a freed bone.
    EXPECT_TRUE(armature->getAnimation()->getTweenList().empty());
    armature->release();
}

TEST_F(ArmatureTest, WithoutDisplaysTheContentSizeIsZeroAndTheAnchorStays)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    armature->setContentSize(kite::Size(10, 10));
    armature->setAnchorPoint(kite::Vec2(0.25f, 0.75f));
    armature->updateOffsetPoint();
    // The size of 10 by 10 set above is replaced, as it is worked out from the displays and there
    // are none.
    EXPECT_EQ(armature->getContentSize(), kite::Size::ZERO);
    EXPECT_EQ(armature->getAnchorPoint(), kite::Vec2(0.25f, 0.75f));
}

TEST_F(ArmatureTest, ANestedArmatureFollowsItsBoneAndTakesMovementsFromKeyFrames)
{
    registerArmature("weapon", {boneData("blade")},
                     {movement("idle", 10, true, {track("blade", {keyFrame(0, 10, 5)})}),
                      movement("swing", 10, true, {track("blade", {keyFrame(0, 10, 5)})})});
    Hero hero = registerHero();
    ArmatureDisplayData* display = ArmatureDisplayData::create();
    display->displayName = "weapon";
    // The data is already registered, but the manager holds this same bone object, so additions
    // still count as long as they come before Armature::create.
    hero.arm->addDisplayData(display);
    hero.armLast->movementName = "swing";

    Armature* armature = Armature::create("hero");
    armature->getAnimation()->play("walk", 0, 1);
    Bone* arm = armature->getBone("arm");
    ASSERT_EQ(arm->getDisplayRenderNodeType(), static_cast<int>(DisplayType::ARMATURE));
    Armature* weapon = arm->getChildArmature();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->getParentBone(), arm);
    weapon->getAnimation()->play("idle", 0, 1);
    advance(armature, 3);
    // The blade sits at 5 within the weapon, and the weapon follows the arm: after three updates
    // the arm is at 50 + 27 = 77 and the blade at 82.
    EXPECT_FLOAT_EQ(weapon->getBone("blade")->getWorldInfo()->x, worldX(armature, "arm") + 5);
    EXPECT_EQ(weapon->getAnimation()->getCurrentMovementID(), "idle");
    // Ten updates in all reach the key frame at index 9, whose movement name switches the nested
    // armature from "idle" to "swing".
    advance(armature, 7);
    EXPECT_EQ(weapon->getAnimation()->getCurrentMovementID(), "swing");
}

TEST_F(ArmatureTest, AnArmatureDisplayThatWouldContainItselfIsNotBuilt)
{
    kite::test::LogCapture log;
    BoneData* bone = boneData("loop");
    ArmatureDisplayData* display = ArmatureDisplayData::create();
    display->displayName = "russian";
    bone->addDisplayData(display);
    registerArmature("russian", {bone}, {});

    Armature* armature = Armature::create("russian");
    ASSERT_NE(armature, nullptr);
    DisplayManager* displays = armature->getBone("loop")->getDisplayManager();
    ASSERT_EQ(displays->getDecorativeDisplayList().size(), 1);
    // The display slot is made but stays empty. Building it would create "russian" inside itself
    // again and again without end.
    EXPECT_EQ(displays->getDecorativeDisplayList().at(0)->getDisplay(), nullptr);
    EXPECT_TRUE(log.contains("russian"));
}

// Listeners that tear down what the update is still using.
TEST_F(ArmatureTest, ListenersMayReinitialiseTheArmatureOrRemoveBones)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    int starts = 0;
    armature->getAnimation()->setMovementEventCallFunc(
        [&starts](Armature* a, MovementEventType type, const std::string&) {
            // Only start events are counted, and only the first one initialises the armature
            // again, from inside play() itself.
            if (type == MOVEMENT_START && starts++ == 0)
                a->init("hero");
        });
    armature->getAnimation()->play("walk", 0, 1);
    EXPECT_EQ(starts, 1);
    armature->getAnimation()->play("walk", 0, 1);
    advance(armature, 12);
    // Twelve updates are one full loop of ten plus two, at 9 per update: 2 * 9 = 18. The tolerance
    // covers the rounding of the summed time steps.
    EXPECT_NEAR(tweenX(armature, "arm"), 18, 1e-3);

    // Two events are queued in one frame; the first listener removes the bone the second names.
    resetManager();
    registerArmature("twins", {boneData("a"), boneData("b")},
                     {movement("go", 10, true,
                               {track("a", {keyFrame(0, 2, 0), keyFrame(2, 8, 0, "ping")}),
                                track("b", {keyFrame(0, 2, 0), keyFrame(2, 8, 0, "ping")})})});
    Armature* twins = Armature::create("twins");
    // Only the armature holds the bones from here on.
    twins->retain();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    std::vector<std::string> heard;
    twins->getAnimation()->setFrameEventCallFunc(
        [&heard, twins](Bone* bone, const std::string&, int, int) {
            // Reading the name of the second bone works only if its queued event keeps it alive,
            // since the first call has already removed it from the armature.
            heard.push_back(bone->getName());
            // The first call removes whichever bone did not fire, so the test does not depend on
            // the order in which the two tracks are updated.
            if (heard.size() == 1)
                for (const char* name : {"a", "b"})
                    if (Bone* other = twins->getBone(name); other && other != bone)
                        twins->removeBone(other, false);
        });
    twins->getAnimation()->play("go", 0, 1);
    advance(twins, 3);
    EXPECT_EQ(heard.size(), 2u);

    // A bone initialised again while its old tween is playing.
    Bone* survivor = twins->getBone(heard.front());
    ASSERT_NE(survivor, nullptr);
    // Initialising the bone drops its old tween, which must leave the animation's list as well;
    // the updates after it would otherwise still step it.
    survivor->init(survivor->getName());
    advance(twins, 3);
    EXPECT_TRUE(twins->getAnimation()->getTweenList().empty());
    twins->release();
}

} // namespace
