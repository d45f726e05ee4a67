/*
 * Checks how the bones of an armature turn display data into what is drawn: skins placed by their
 * skin data, nested armatures and particle systems. Where an armature is needed, its data is
 * registered under a name, an armature is created from that name, and the test reads back what the
 * bone and its display manager hold. Tests that depend on a pose play a movement and advance it
 * before they look. The armature data, the sprite frames and the script engine live in
 * process-wide singletons, so data has to be registered before the armature that names it is
 * created, and the engine double is taken out again after each round.
 */
#include "kite/editor-support/studio/armature/BoneDisplayFactory.h"
#include "kite/editor-support/studio/armature/ParticleDisplayData.h"
#include "kite/editor-support/studio/armature/Skin.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/editor-support/studio/armature/TextureData.h"
#include "kite/actions/MoveBy.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/scene/Scene.h"
#include "tests/editor-support/studio/armature/ArmatureFixtures.h"
#include "tests/editor-support/studio/armature/SkinSheet.h"
#include "tests/runtime/ScriptEngineDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace studio;
using namespace studio::test;

namespace {

// A quarter turn in radians. As a float it is slightly off, which is why the degrees made from it
// are compared with a tolerance of 1e-3.
constexpr float kHalfPi = 1.5707964f;

// Only x of the skin data is set, so one number is enough to tell which skin data a skin ended up
// with.
SpriteDisplayData* spriteDisplay(const std::string& name, float skinX = 0)
{
    SpriteDisplayData* display = SpriteDisplayData::create();
    display->displayName = name;
    display->skinData.x = skinX;
    return display;
}

// Returned as the base type, so that it can stand beside sprite displays in the list given to
// boneShowing.
DisplayData* armatureDisplay(const std::string& name)
{
    DisplayData* display = ArmatureDisplayData::create();
    display->displayName = name;
    return display;
}

// The order of the displays becomes their index on the bone. The x here belongs to the bone itself
// and is separate from the skinX of a display; DataVersionChoosesTheSkinData gives the two
// different values to tell them apart.
BoneData* boneShowing(const std::string& name, std::vector<DisplayData*> displays, float x = 0)
{
    BoneData* bone = boneData(name, "", x);
    for (DisplayData* display : displays)
        bone->addDisplayData(display);
    return bone;
}

// Skins and the displays that make them, with the 8 x 8 frames of a sheet in the frame cache.
class ArmatureSkinTest : public ArmatureFixture
{
protected:
    // Must stay declared before the sheet, whose constructor writes its image into this folder.
    // Members are destroyed in reverse, so the frames leave the cache before the folder object
    // goes.
    kite::test::PictureFolder pictures;
    SkinSheet sheet{pictures};
};

TEST_F(ArmatureSkinTest, SkinDataPosesTheQuadInArmatureSpace)
{
    // Skews in radians become rotation skews in degrees, the y one turning the other way.
    Skin* skewed = Skin::create();
    BaseData skew;
    skew.skewX = kHalfPi;
    skewed->setSkinData(skew);
    EXPECT_NEAR(skewed->getRotationSkewX(), 90, 1e-3);
    skew.skewX = 0;
    skew.skewY = kHalfPi;
    skewed->setSkinData(skew);
    EXPECT_NEAR(skewed->getRotationSkewY(), -90, 1e-3);

    // Offset (10, 5), no bone: the identity as the bone's transform.
    Skin* wide = Skin::createWithSpriteFrameName("wide.png");
    ASSERT_NE(wide, nullptr);
    // With the anchor at the lower left corner, the skin data's offset is exactly where the bottom
    // left vertex lands.
    wide->setAnchorPoint(kite::Vec2::ZERO);
    BaseData offset;
    offset.x = 10;
    offset.y = 5;
    wide->setSkinData(offset);
    wide->updateTransform();
    // Held by reference, so the checks after hiding the skin read the same quad once the second
    // updateTransform has rewritten it.
    const kite::V3F_C4B_T2F_Quad& quad = wide->getQuad();
    // The frame is 20 x 10, so the right edge is at 10 + 20 = 30 and the top edge at 5 + 10 = 15.
    EXPECT_EQ(quad.bl.vertices, kite::Vec3(10, 5, 0));
    EXPECT_EQ(quad.br.vertices, kite::Vec3(30, 5, 0));
    EXPECT_EQ(quad.tl.vertices, kite::Vec3(10, 15, 0));
    EXPECT_EQ(quad.tr.vertices, kite::Vec3(30, 15, 0));

    wide->setVisible(false);
    // Hiding alone is not what is checked: the update that follows collapses the four corners to
    // zero, which leaves a quad without area.
    wide->updateTransform();
    for (const kite::Vec3& corner :
         {quad.bl.vertices, quad.br.vertices, quad.tl.vertices, quad.tr.vertices})
        EXPECT_EQ(corner, kite::Vec3::ZERO);

    EXPECT_EQ(Skin::createWithSpriteFrameName("missing.png"), nullptr);
}

TEST_F(ArmatureSkinTest, WorldTransformIsTheArmaturesAfterTheLocalOne)
{
    registerHero();
    Armature* armature = Armature::create("hero");
    armature->setPosition(100, 0);
    Skin* skin = Skin::createWithSpriteFrameName("red.png");
    // The skin is not added as a display or a child; the bone is its one link to the armature.
    skin->setBone(armature->getBone("arm"));
    BaseData offset;
    offset.x = 3;
    offset.y = 4;
    skin->setSkinData(offset);

    // The armature is moved but not turned or scaled, so its matrix is the identity with 100 as
    // the x translation, element 12 of a column-major matrix.
    kite::Mat4 translation;
    translation.m[12] = 100;
    const kite::Mat4 expected =
        kite::TransformConcat(translation, skin->getNodeToParentTransform());
    const kite::Mat4 world = skin->getNodeToWorldTransform();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(world.m[i], expected.m[i]) << i;
    // The anchor form moves the translation to the anchor point: the frame's centre.
    const kite::Mat4 anchored = skin->getNodeToWorldTransformAR();
    // The centre of an 8 x 8 frame is (4, 4). Nothing here rotates or scales, so the translation
    // grows by just that amount.
    EXPECT_FLOAT_EQ(anchored.m[12], world.m[12] + 4);
    EXPECT_FLOAT_EQ(anchored.m[13], world.m[13] + 4);
}

TEST_F(ArmatureSkinTest, SpriteDisplaysFindTheirFramesUnderPngNames)
{
    kite::SpriteFrameCache* frames = kite::SpriteFrameCache::getInstance();
    // The same frames under further names: one with a folder in it, and one that a display names
    // without an extension.
    frames->addSpriteFrame(frames->getSpriteFrameByName("red.png"), "arm/sword.png");
    frames->addSpriteFrame(frames->getSpriteFrameByName("green.png"), "shield.png");
    // A foreign extension is swapped for .png with the folder kept ("arm/sword.jpg" finds
    // "arm/sword.png"), and a name without one gets it added ("shield" finds "shield.png"). A name
    // with no frame in the cache leaves the bone without a render node.
    const struct
    {
        const char* displayName;
        const char* skinName; // null: no render node
    } cases[] = {{"arm/sword.jpg", "arm/sword.png"},
                 {"shield", "shield.png"},
                 {"", ""},
                 {"missing.png", nullptr}};
    for (const auto& c : cases)
    {
        registerArmature("named", {boneShowing("b", {spriteDisplay(c.displayName)})}, {});
        Armature* armature = Armature::create("named");
        armature->getBone("b")->changeDisplayWithIndex(0, true);
        auto* skin = dynamic_cast<Skin*>(armature->getBone("b")->getDisplayRenderNode());
        if (!c.skinName)
        {
            EXPECT_EQ(armature->getBone("b")->getDisplayRenderNode(), nullptr) << c.displayName;
            continue;
        }
        ASSERT_NE(skin, nullptr) << c.displayName;
        EXPECT_EQ(skin->getDisplayName(), c.skinName);
    }
}

TEST_F(ArmatureSkinTest, DataVersionChoosesTheSkinData)
{
    // The bone is at x 3 and the display's skin data at x 7. Below data version 0.3 the skin takes
    // the bone's own data, so 0.25 gives 3; from 0.3 on, that version included, it takes the
    // display's, so 0.3 and 0.5 give 7.
    const struct
    {
        float version;
        float skinX;
    } cases[] = {{0.25f, 3}, {0.3f, 7}, {0.5f, 7}};
    for (const auto& c : cases)
    {
        registerArmature("versioned", {boneShowing("b", {spriteDisplay("red.png", 7)}, 3)}, {},
                         c.version);
        Armature* armature = Armature::create("versioned");
        // Read from the display list and not from the render node, so no display has to be
        // switched on first.
        auto* skin = dynamic_cast<Skin*>(armature->getBone("b")
                                             ->getDisplayManager()
                                             ->getDecorativeDisplayByIndex(0)
                                             ->getDisplay());
        ASSERT_NE(skin, nullptr);
        EXPECT_FLOAT_EQ(skin->getSkinData().x, c.skinX) << c.version;
    }
}

TEST_F(ArmatureSkinTest, AnAddedSkinTakesTheNearestSpriteEntrysSkinData)
{
    // Registered first because both bones of "mixed" have displays that name this armature.
    registerArmature("rider", {boneData("seat")}, {});
    registerArmature(
        "mixed",
        {boneShowing("withSprite", {spriteDisplay("red.png", 4), armatureDisplay("rider")}),
         boneShowing("withoutSprite", {armatureDisplay("rider")})},
        {}, 0.3f);
    Armature* armature = Armature::create("mixed");
    const struct
    {
        const char* bone;
        float skinX;
    } cases[] = {{"withSprite", 4}, {"withoutSprite", 0}};
    for (const auto& c : cases)
    {
        Skin* skin = Skin::createWithSpriteFrameName("blue.png");
        Bone* bone = armature->getBone(c.bone);
        // The index of the bone's last existing entry, so the new skin goes in place of the
        // armature display there. For "withSprite" that is 1, and the sprite entry at 0 supplies x
        // 4; for "withoutSprite" it is 0, no sprite entry exists, and the skin data stays at 0.
        const int last =
            static_cast<int>(bone->getDisplayManager()->getDecorativeDisplayList().size()) - 1;
        bone->addDisplay(skin, last);
        EXPECT_FLOAT_EQ(skin->getSkinData().x, c.skinX) << c.bone;
        EXPECT_EQ(skin->getBone(), bone);
        // The replaced entry now has sprite data in place of armature data, carrying the same skin
        // data as the skin.
        auto* data = dynamic_cast<SpriteDisplayData*>(
            bone->getDisplayManager()->getDecorativeDisplayByIndex(last)->getDisplayData());
        ASSERT_NE(data, nullptr);
        EXPECT_FLOAT_EQ(data->skinData.x, c.skinX);
        EXPECT_TRUE(data->displayName.empty());
    }
}

TEST_F(ArmatureSkinTest, TextureDataGivesPivotAndColliderThatFollowsTheBone)
{
    TextureData* texture = TextureData::create();
    // Without the extension: the display below is called "red.png", yet it has to find this
    // texture data.
    texture->name = "red";
    texture->pivotX = 0.25f;
    texture->pivotY = 0.5f;
    ContourData* contour = ContourData::create();
    contour->addVertex(kite::Vec2(1, 2));
    texture->addContourData(contour);
    ArmatureDataManager::getInstance()->addTextureData("red", texture);

    // The last argument is the x of the key frame; y is set separately. Together they hold the
    // bone at (20, 10).
    FrameData* moved = keyFrame(0, 10, 20);
    moved->y = 10;
    registerArmature("guard", {boneShowing("b", {spriteDisplay("red.png")})},
                     {movement("stand", 10, true, {track("b", {moved})})});
    Armature* armature = Armature::create("guard");
    Bone* bone = armature->getBone("b");
    auto* skin = dynamic_cast<Skin*>(
        bone->getDisplayManager()->getDecorativeDisplayByIndex(0)->getDisplay());
    ASSERT_NE(skin, nullptr);
    // The pivot of the texture data replaces the default centre as the skin's anchor.
    EXPECT_EQ(skin->getAnchorPoint(), kite::Vec2(0.25f, 0.5f));

    armature->getAnimation()->play("stand");
    // The collider's calculated vertices follow the bone as the armature updates, so the movement
    // has to run before they are read.
    advance(armature, 2);
    ColliderDetector* detector = bone->getColliderDetector();
    ASSERT_NE(detector, nullptr);
    // The vertex, from the anchor of the skin placed at the bone's (20, 10).
    const kite::Vec2 vertex =
        detector->getColliderBodyList().at(0)->getCalculatedVertexList().at(0);
    // The contour vertex (1, 2) added to the bone's (20, 10) gives (21, 12). The pivot adds
    // nothing, as the vertex is already counted from the anchor.
    EXPECT_NEAR(vertex.x, 21, 1e-3);
    EXPECT_NEAR(vertex.y, 12, 1e-3);
}

TEST_F(ArmatureSkinTest, ParticleDisplaysFollowPositionAndScaleButNeverRotation)
{
    FrameData* turned = keyFrame(0, 10, 20);
    turned->y = 10;
    // Opposite skews of equal size make a plain quarter turn: with the y one changing sign on its
    // way to degrees, both rotation skews would be -90.
    turned->skewX = -kHalfPi;
    turned->skewY = kHalfPi;
    registerArmature("torch", {boneData("flame")},
                     {movement("burn", 10, true, {track("flame", {turned})})});
    Armature* armature = Armature::create("torch");
    Bone* flame = armature->getBone("flame");

    // A parent and a running action, so that there is something for addDisplay to take away.
    kite::Node* holder = kite::Node::create();
    auto* system = kite::ParticleSystemQuad::createWithTotalParticles(4);
    holder->addChild(system);
    system->runAction(kite::MoveBy::create(5, kite::Vec2(1, 1)));
    flame->addDisplay(system, 0);
    // Out of its old parent, its actions stopped, and pointing at the armature without being
    // its child.
    EXPECT_EQ(holder->getChildrenCount(), 0);
    EXPECT_EQ(system->getNumberOfRunningActions(), 0);
    EXPECT_EQ(system->getParent(), armature);
    EXPECT_FALSE(armature->getChildren().contains(system));
    // The display type is worked out from the kind of node that was added, as the bone's data
    // lists no display.
    EXPECT_EQ(
        flame->getDisplayManager()->getDecorativeDisplayByIndex(0)->getDisplayData()->displayType,
        static_cast<int>(DisplayType::PARTICLE));

    armature->getAnimation()->play("burn");
    advance(armature, 2);
    EXPECT_EQ(flame->getDisplayRenderNode(), system);
    EXPECT_NEAR(system->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(system->getPositionY(), 10, 1e-3);
    // Compared exactly: the bone is turned by a quarter, and none of it may reach the particle
    // system.
    EXPECT_EQ(system->getRotation(), 0);
    EXPECT_EQ(system->getRotationSkewX(), 0);
}

TEST_F(ArmatureSkinTest, AParticleDisplayForgetsTheArmatureThatIsGone)
{
    registerArmature("torch", {boneData("flame")}, {});
    Armature* armature = Armature::create("torch");
    armature->retain();
    auto* system = kite::ParticleSystemQuad::createWithTotalParticles(4);
    // The system has to outlive the armature and the clearing of the pool; this reference is given
    // back at the end of the test.
    system->retain();
    Bone* flame = armature->getBone("flame");
    flame->addDisplay(system, 0);
    flame->changeDisplayWithIndex(0, true);
    ASSERT_EQ(system->getParent(), armature);
    // The release undoes the retain above, and clearing the pool drops the reference that create()
    // left there, so the armature is destroyed at this point and not at some later frame.
    armature->release();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();

    stepFrames(2);
    EXPECT_EQ(system->getParent(), nullptr);
    // Both calls go through the parent pointer, which would lead to the destroyed armature had it
    // been kept.
    system->convertToNodeSpace(kite::Vec2(1, 1));
    system->removeFromParent();

    // Replacing the display lets go of the pointer as well.
    Armature* other = Armature::create("torch");
    other->getBone("flame")->addDisplay(system, 0);
    ASSERT_EQ(system->getParent(), other);
    other->getBone("flame")->addDisplay(kite::Node::create(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
    system->release();
}

TEST_F(ArmatureSkinTest, AnObjectBoundEngineThatTakesTheEnterEventStopsTheUpdates)
{
    registerHero();
    kite::Scene* scene = kite::Scene::create();
    // The scene has to be running before the armature is added, so that addChild makes the
    // armature enter at once and send its event to the engine.
    runWithScene(scene);
    stepFrames(1);
    for (bool handled : {true, false})
    {
        auto* engine = kite::testing::ScriptEngineDouble::install(kite::ScriptType::OBJECT_BOUND);
        // A result of 1 tells the armature that the script has handled the enter event, and 0 that
        // it has not.
        engine->sendEventResult = handled ? 1 : 0;
        Armature* armature = Armature::create("hero");
        armature->getAnimation()->play("walk", 0, 1);
        scene->addChild(armature);
        stepFrames(5);
        // Without updates the arm stays at its first key frame's x.
        EXPECT_EQ(tweenX(armature, "arm") > 0, !handled) << handled;
        scene->removeChild(armature);
        // The engine is process-wide, so it is taken out before the next round and the next test.
        kite::ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
    }
}

TEST_F(ArmatureSkinTest, ObjectsMadeWithoutInitDoNothing)
{
    registerHero();
    Armature* hero = Armature::create("hero");
    // Made with new and without init, so the test owns this reference and releases it last, after
    // the tween that was given the bone.
    auto* bare = new Bone();
    bare->addDisplay(kite::Node::create(), 0);
    bare->changeDisplayWithIndex(0, false);
    EXPECT_EQ(bare->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(bare->getColliderDetector(), nullptr);
    hero->addBone(bare, "");
    EXPECT_EQ(hero->getBone(""), nullptr);

    auto* bareArmature = new Armature();
    bareArmature->update(1.0f / 60);
    // The bare armature becomes a display of an initialised bone, so that playing and advancing
    // the hero reaches it through the bone as well as through the direct update above.
    hero->getBone("arm")->addDisplay(bareArmature, 0);
    hero->getBone("arm")->changeDisplayWithIndex(0, true);
    hero->getAnimation()->play("walk");
    advance(hero, 3);
    bareArmature->release();

    auto* bareTween = new Tween();
    // Init refuses a bone that was itself not initialised, and gotoAndPlay must still cope with
    // the tween left in that state.
    EXPECT_FALSE(bareTween->init(bare));
    bareTween->gotoAndPlay(2);
    bareTween->release();
    bare->release();
}

} // namespace
