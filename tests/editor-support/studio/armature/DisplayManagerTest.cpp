/*
 * Checks which display a bone shows when code, key frames, removals and new bone data all change
 * it. The fixture plays a movement on a one-bone armature and works on that bone's DisplayManager,
 * which keeps a list of entries, a current index, a render node and a force flag. Adding a display
 * is not enough to show it: the tests select it by index or name, or let a key frame do so.
 */
#include "kite/editor-support/studio/armature/DisplayManager.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "tests/editor-support/studio/armature/ArmatureFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace studio;
using namespace studio::test;

namespace {

// A bone of a one-bone armature whose display list holds nodes named "n0", "n1", ...
class DisplayManagerTest : public ArmatureFixture
{
protected:
    void SetUp() override
    {
        ArmatureFixture::SetUp();
        // Key frame 0 shows display 0, key frame 5 display 1.
        FrameData* second = keyFrame(5, 5, 0);
        second->displayIndex = 1;
        registerArmature("puppet", {boneData("arm")},
                         {movement("wave", 10, true, {track("arm", {keyFrame(0, 5, 0), second})})});
        armature = Armature::create("puppet");
        // The extra reference keeps the armature, and the bone and manager pointers taken from it,
        // valid when a test clears the autorelease pool.
        armature->retain();
        bone = armature->getBone("arm");
        displays = bone->getDisplayManager();
    }

    void TearDown() override
    {
        // Our reference goes before the base fixture tears down what the armature was built from.
        armature->release();
        ArmatureFixture::TearDown();
    }

    // The name comes from the list size before the add, so a node that replaces entry 0 of a
    // one-entry list is called "n1". An index outside the list appends.
    kite::Node* addNamedNode(int index)
    {
        kite::Node* node = kite::Node::create();
        node->setName("n" + std::to_string(displays->getDecorativeDisplayList().size()));
        displays->addDisplay(node, index);
        return node;
    }

    Armature* armature = nullptr;
    Bone* bone = nullptr;
    DisplayManager* displays = nullptr;
};

TEST_F(DisplayManagerTest, AForcedDisplayIgnoresKeyFrames)
{
    kite::Node* first = addNamedNode(-1);
    addNamedNode(-1);
    displays->changeDisplayWithIndex(0, true);
    // Choosing the same display again must keep both the node and the flag.
    displays->changeDisplayWithIndex(0, true);
    EXPECT_EQ(displays->getDisplayRenderNode(), first);
    EXPECT_TRUE(displays->isForceChangeDisplay());

    armature->getAnimation()->play("wave", 0, 1);
    // Six steps pass key frame 5, which would switch to display 1 if the choice were not forced.
    advance(armature, 6);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 0);

    // The unforced call clears the flag, so the same playback now ends on display 1.
    displays->changeDisplayWithIndex(0, false);
    armature->getAnimation()->play("wave", 0, 1);
    advance(armature, 6);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 1);
}

TEST_F(DisplayManagerTest, HidingWithoutARenderNodeOnlyMovesTheIndex)
{
    addNamedNode(-1);
    // The node was added but never shown, so there is nothing to take down and only the index
    // changes.
    displays->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);
    EXPECT_EQ(displays->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(displays->getDisplayRenderNodeType(), DisplayManager::NO_DISPLAY_TYPE);

    // Past the end only the flag is kept.
    displays->changeDisplayWithIndex(5, true);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);
    EXPECT_TRUE(displays->isForceChangeDisplay());
}

TEST_F(DisplayManagerTest, AddingAtTheCurrentIndexShowsTheNewNode)
{
    addNamedNode(-1);
    displays->changeDisplayWithIndex(0, false);
    kite::Node* replacement = addNamedNode(0);
    EXPECT_EQ(displays->getDisplayRenderNode(), replacement);
    EXPECT_EQ(displays->getDecorativeDisplayList().size(), 1);

    // Both indexes lie outside the list, so each call appends: 1 + 2 = 3 entries, with the shown
    // node untouched.
    for (int index : {-1, 7})
    {
        addNamedNode(index);
        EXPECT_EQ(displays->getDisplayRenderNode(), replacement) << index;
    }
    EXPECT_EQ(displays->getDecorativeDisplayList().size(), 3);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 0);
}

TEST_F(DisplayManagerTest, DisplaysAreFoundByName)
{
    // "sword" stands at 0 and 2, and the lookup by name takes the first match.
    for (const char* name : {"sword", "shield", "sword"})
    {
        // Sprite data has no render node yet; its entry still carries the name.
        SpriteDisplayData* data = SpriteDisplayData::create();
        data->displayName = name;
        displays->addDisplay(data, -1);
    }
    displays->changeDisplayWithName("sword", false);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 0);
    displays->changeDisplayWithName("shield", false);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 1);
    // An unknown name changes nothing, not even the force flag it was passed with.
    displays->changeDisplayWithName("axe", true);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 1);
    EXPECT_FALSE(displays->isForceChangeDisplay());
}

TEST_F(DisplayManagerTest, VisibilitySetWithoutARenderNodeIsForgotten)
{
    kite::Node* node = addNamedNode(-1);
    // Nothing is shown yet, so the wish reaches no node and is not kept for the one shown next.
    // Once a node is shown, the same call hides it.
    displays->setVisible(false);
    displays->changeDisplayWithIndex(0, false);
    EXPECT_TRUE(displays->isVisible());
    EXPECT_TRUE(node->isVisible());

    displays->setVisible(false);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(DisplayManagerTest, RemovingAnEarlierEntryKeepsTheCurrentOne)
{
    addNamedNode(-1);
    addNamedNode(-1);
    kite::Node* third = addNamedNode(-1);
    kite::Node* fourth = addNamedNode(-1);
    displays->changeDisplayWithIndex(2, false);
    DecorativeDisplay* current = displays->getCurrentDecorativeDisplay();

    // The third node slides from index 2 to 1, and the current index has to follow it or it would
    // point at the fourth.
    displays->removeDisplay(0);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 1);
    EXPECT_EQ(displays->getDecorativeDisplayByIndex(1), current);
    EXPECT_EQ(displays->getDisplayRenderNode(), third);

    // The fourth node, once at 3, is now at 2.
    displays->changeDisplayWithIndex(2, false);
    EXPECT_EQ(displays->getDisplayRenderNode(), fourth);

    // The current entry itself, and indexes outside the list.
    displays->removeDisplay(2);
    // Removing the shown entry clears the display instead of moving on to a neighbour.
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);
    EXPECT_EQ(displays->getDisplayRenderNode(), nullptr);
    displays->removeDisplay(9);
    displays->removeDisplay(-1);
    // Four entries less the two valid removals; 9 and -1 remove nothing.
    EXPECT_EQ(displays->getDecorativeDisplayList().size(), 2);
}

TEST_F(DisplayManagerTest, NewBoneDataDropsTheShownDisplay)
{
    kite::Node* node = addNamedNode(-1);
    // The test's own reference lets it read the count after the displays have let go of the node.
    node->retain();
    displays->changeDisplayWithIndex(0, false);
    // Drops the reference from create(), which would otherwise still be counted below.
    kite::PoolManager::getInstance()->getCurrentPool()->clear();

    BoneData* other = boneData("arm");
    other->addDisplayData(DisplayData::create());
    bone->setBoneData(other);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);
    EXPECT_EQ(displays->getDisplayRenderNode(), nullptr);
    // Neither the manager nor the old entry holds it any more.
    EXPECT_EQ(node->getReferenceCount(), 1u);

    // A key frame switching to display 0 shows the new list's entry.
    armature->getAnimation()->play("wave", 0, 1);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 0);
    EXPECT_EQ(displays->getCurrentDecorativeDisplay(), displays->getDecorativeDisplayByIndex(0));
    node->release();
}

TEST_F(DisplayManagerTest, OnlySpriteDisplaysContainPoints)
{
    addNamedNode(-1);
    displays->changeDisplayWithIndex(0, false);
    // A plain node is shown but has no sprite to test against, so neither the manager nor the
    // armature reports a hit.
    EXPECT_FALSE(displays->containPoint(0, 0));
    EXPECT_EQ(armature->getBoneAtPoint(0, 0), nullptr);
}

} // namespace
