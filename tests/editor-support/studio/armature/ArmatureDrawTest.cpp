/*
 * Draws armatures into a small headless view and reads single pixels to see which picture or
 * outline lies there. The fixture writes two solid pictures and registers the hero data, and
 * dressedHero builds a playing armature from them. A test puts its nodes into the shared scene and
 * steps frames before it reads pixels, since nothing is drawn until a frame runs. The first step
 * takes no time and shows the starting pose.
 */
#include "kite/editor-support/studio/armature/BatchNode.h"
#include "kite/editor-support/studio/armature/ColliderDetector.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/Renderer.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/editor-support/studio/armature/ArmatureFixtures.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

using namespace studio;
using namespace studio::test;
using kite::test::kOpaqueBlack;
using kite::test::kOpaqueRed;
using kite::test::readPixelRGBA;

namespace {

constexpr std::uint32_t kOpaqueBlue = 0x0000FFFFu;

// The worked armature drawn in the 64 x 48 view: a red body and a blue arm, 8 x 8 each.
class ArmatureDrawTest : public ArmatureFixture
{
protected:
    void SetUp() override
    {
        ArmatureFixture::SetUp();
        pictures.writeSolidPng("red.png", 8, 8, kOpaqueRed);
        pictures.writeSolidPng("blue.png", 8, 8, kOpaqueBlue);
        registerHero();
        scene = kite::Scene::create();
        runWithScene(scene);
    }

    // A hero showing its sprites; entry 0 shows once play's key frames select it.
    Armature* dressedHero(const kite::Vec2& position)
    {
        Armature* armature = Armature::create("hero");
        armature->setPosition(position);
        armature->getBone("body")->addDisplay(kite::Sprite::create("red.png"), 0);
        armature->getBone("arm")->addDisplay(kite::Sprite::create("blue.png"), 0);
        armature->getAnimation()->play("walk", 0, 1);
        return armature;
    }

    kite::test::PictureFolder pictures;
    kite::Scene* scene = nullptr;
};

// With the sprites centred on their bones, an 8 wide body at 10 spans 6 to 14 and an arm at 37
// spans 33 to 41. Pixel 23 lies in neither and must keep the background.
TEST_F(ArmatureDrawTest, EachBoneDrawsItsDisplayAtItsPose)
{
    scene->addChild(dressedHero(kite::Vec2(-40, 20)));
    stepFrames(1, 0);
    stepFrames(3);
    EXPECT_EQ(readPixelRGBA(10, 20), kOpaqueRed);
    EXPECT_EQ(readPixelRGBA(37, 20), kOpaqueBlue);
    EXPECT_EQ(readPixelRGBA(23, 20), kOpaqueBlack);
}

TEST_F(ArmatureDrawTest, ABatchNodeGroupsEachRunOfArmatures)
{
    // A sprite ends a run: in asa it parts the two armatures into two groups, while in aaa the
    // three share one and ss has no armature to group.
    const struct
    {
        const char* children;
        size_t groups;
    } cases[] = {{"aaa", 1}, {"asa", 2}, {"ss", 0}};
    for (const auto& c : cases)
    {
        BatchNode* batch = BatchNode::create();
        int index = 0;
        // Rows lie 16 apart, at y 8, 24 and 40, so the 8 high pictures cannot overlap and three
        // rows fit the height of 48.
        for (const char* kind = c.children; *kind; ++kind, ++index)
        {
            // Each child in its own row, so that every one shows.
            kite::Node* child =
                *kind == 'a'
                    ? static_cast<kite::Node*>(dressedHero(kite::Vec2(-40, 8 + 16 * index)))
                    : kite::Sprite::create("red.png");
            if (*kind == 's')
                child->setPosition(kite::Vec2(56, 8 + 16 * index));
            batch->addChild(child);
        }
        // The previous case's batch has to leave the scene, or its pixels would count for this
        // one.
        scene->removeAllChildren();
        scene->addChild(batch);
        stepFrames(1, 0);
        EXPECT_EQ(batch->getGroupsInLastDraw(), c.groups) << c.children;
        for (int row = 0; row < index; ++row)
        {
            // Before any advance the arm lies over the body.
            const bool armature = c.children[row] == 'a';
            EXPECT_EQ(readPixelRGBA(armature ? 10 : 56, 8 + 16 * row),
                      armature ? kOpaqueBlue : kOpaqueRed)
                << c.children << " row " << row;
        }
    }
}

// Draws the armature's collider outlines in the frame, over what the scene drew.
struct OutlineNode : kite::Node
{
    Armature* armature = nullptr;
    // The renderer is handed the address of this member, so it must outlast the draw call that
    // fills it in.
    kite::CustomCommand command;
    void draw(kite::Renderer* renderer, const kite::Mat4&, uint32_t) override
    {
        command.init(1);
        command.func = [this] { armature->drawColliderOutlines(); };
        renderer->addCommand(&command);
    }
};

TEST_F(ArmatureDrawTest, ColliderOutlinesFollowTheBone)
{
    Armature* armature = Armature::create("hero");
    armature->setPosition(kite::Vec2(-40, 20));
    Bone* body = armature->getBone("body");
    // A plain node as display puts no picture on the bone, so the white looked for later comes
    // from the outline alone. It also creates entry 0, to which the detector is attached below.
    body->addDisplay(kite::Node::create(), 0);
    ContourData* square = ContourData::create();
    for (const kite::Vec2& corner :
         {kite::Vec2(-6, -6), kite::Vec2(6, -6), kite::Vec2(6, 6), kite::Vec2(-6, 6)})
        square->addVertex(corner);
    ColliderDetector* detector = ColliderDetector::create(body);
    detector->addContourData(square);
    body->getDisplayManager()->getDecorativeDisplayByIndex(0)->setColliderDetector(detector);
    armature->getAnimation()->play("walk", 0, 1);
    scene->addChild(armature);
    auto* outline = new OutlineNode();
    outline->autorelease();
    outline->armature = armature;
    scene->addChild(outline);
    stepFrames(1, 0);

    // The square around the body at (10, 20): its left and right edges, nothing inside.
    const auto whiteAround = [](int x, int y) {
        // One pixel of slack each way for where the line lands. With corners 6 to either side of x
        // 10, the edges are due at 4 and 16.
        for (int dx = -1; dx <= 1; ++dx)
            if (readPixelRGBA(x + dx, y) == 0xFFFFFFFFu)
                return true;
        return false;
    };
    EXPECT_TRUE(whiteAround(4, 20));
    EXPECT_TRUE(whiteAround(16, 20));
    EXPECT_EQ(readPixelRGBA(10, 20), kOpaqueBlack);
}

} // namespace
