/*
 * Renders armatures in a small headless scene and reads pixels back to check placement, frame
 * switching, blending, particle displays and hit tests. Each test registers its armature data,
 * plays a movement, adds the armature to the running scene and steps frames before it looks at the
 * result. The colours come from a shared sheet of 8 x 8 frames, so a skin's covered pixels follow
 * from its centre plus or minus 4.
 */
#include "kite/editor-support/studio/armature/Skin.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/render/Texture2D.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/editor-support/studio/armature/ArmatureFixtures.h"
#include "tests/editor-support/studio/armature/SkinSheet.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;
using namespace studio::test;
using kite::test::readPixelRGBA;

namespace {

// Full red added to full green, as the additive skin over the green layer should give.
constexpr std::uint32_t kYellow = 0xFFFF00FFu;

SpriteDisplayData* frameDisplay(const std::string& name)
{
    SpriteDisplayData* display = SpriteDisplayData::create();
    display->displayName = name;
    return display;
}

// The displays are added in the order of the names, so a key frame's displayIndex n shows
// frames[n].
BoneData* boneShowing(const std::string& name, std::vector<std::string> frames, float x = 0)
{
    BoneData* bone = boneData(name, "", x);
    for (const std::string& frame : frames)
        bone->addDisplayData(frameDisplay(frame));
    return bone;
}

// Armatures whose bones show frames of the 8 x 8 sheet, drawn in the 64 x 48 view.
class ArmatureSkinDrawTest : public ArmatureFixture
{
protected:
    void SetUp() override
    {
        ArmatureFixture::SetUp();
        scene = kite::Scene::create();
        runWithScene(scene);
    }

    // An armature of that name at the place, playing its first movement, in the scene.
    Armature* shown(const std::string& name, const kite::Vec2& position,
                    const std::string& movementName)
    {
        Armature* armature = Armature::create(name);
        armature->setPosition(position);
        armature->getAnimation()->play(movementName);
        scene->addChild(armature);
        return armature;
    }

    // The upper bounds are exclusive: left 36 and size 8 test x 36 to 43. One wrong pixel fails
    // the whole square.
    static bool allPixels(int left, int bottom, int size, std::uint32_t colour)
    {
        for (int y = bottom; y < bottom + size; ++y)
            for (int x = left; x < left + size; ++x)
                if (readPixelRGBA(x, y) != colour)
                    return false;
        return true;
    }

    // Members are built in this order, and the sheet takes the folder in its initialiser, so the
    // folder has to stay above it. Both exist before SetUp() runs.
    kite::test::PictureFolder pictures;
    SkinSheet sheet{pictures};
    kite::Scene* scene = nullptr;
};

TEST_F(ArmatureSkinDrawTest, ASkinDrawsLikeAPlainSpriteOfItsFrame)
{
    registerArmature("dot", {boneShowing("b", {"red.png"})},
                     {movement("still", 10, true, {track("b", {keyFrame(0, 10, 0)})})});
    shown("dot", kite::Vec2(40, 24), "still");
    auto* sprite = kite::Sprite::createWithSpriteFrameName("red.png");
    sprite->setPosition(12, 24);
    scene->addChild(sprite);
    stepFrames(2);
    // Both centred on their places.
    EXPECT_TRUE(allPixels(36, 20, 8, kSheetRed));
    EXPECT_TRUE(allPixels(8, 20, 8, kSheetRed));
    // Just past the skin's last column, 43, so the background shows.
    EXPECT_EQ(readPixelRGBA(45, 24), kite::test::kOpaqueBlack);
}

TEST_F(ArmatureSkinDrawTest, KeyFramesSwitchTheShownFrame)
{
    FrameData* second = keyFrame(10, 10, 0);
    second->displayIndex = 1;
    FrameData* first = keyFrame(0, 10, 0);
    registerArmature("blink", {boneShowing("b", {"red.png", "green.png"})},
                     {movement("blink", 20, true, {track("b", {first, second})})});
    Armature* armature = Armature::create("blink");
    armature->setPosition(32, 24);
    armature->getAnimation()->play("blink", 0);
    scene->addChild(armature);
    stepFrames(1, 0);
    // Nine steps stay short of key frame 10, and the two after the first check pass it, which
    // turns the bone from display 0 to 1.
    stepFrames(9);
    EXPECT_EQ(readPixelRGBA(32, 24), kSheetRed);
    stepFrames(2);
    EXPECT_EQ(readPixelRGBA(32, 24), kSheetGreen);
}

TEST_F(ArmatureSkinDrawTest, BlendComesFromTheBoneOrTheArmatureAndTheTexture)
{
    FrameData* additive = keyFrame(0, 10, 0);
    // One and one add the skin's colour to what lies below, so red over the green layer turns
    // yellow. With normal blending it would stay red.
    additive->blendFunc = {GL_ONE, GL_ONE};
    registerArmature("glow", {boneShowing("b", {"red.png"})},
                     {movement("glow", 10, true, {track("b", {additive})})});
    registerArmature("plain", {boneShowing("b", {"red.png"})},
                     {movement("still", 10, true, {track("b", {keyFrame(0, 10, 0)})})});
    // Added before the armatures so that it is drawn beneath them.
    scene->addChild(kite::LayerColor::create(kite::Color4B(0, 255, 0, 255)));
    Armature* glow = shown("glow", kite::Vec2(16, 24), "glow");
    Armature* plain = shown("plain", kite::Vec2(48, 24), "still");
    stepFrames(2);

    // The cast holds because this bone shows a sprite frame, whose render node is a Skin.
    auto* glowSkin = static_cast<Skin*>(glow->getBone("b")->getDisplayRenderNode());
    EXPECT_EQ(glowSkin->getBlendFunc(), (kite::BlendFunc{GL_ONE, GL_ONE}));
    EXPECT_EQ(readPixelRGBA(16, 24), kYellow);

    // The sheet's PNG texture is premultiplied: the armature's own blend.
    auto* plainSkin = static_cast<Skin*>(plain->getBone("b")->getDisplayRenderNode());
    ASSERT_TRUE(plainSkin->getTexture()->hasPremultipliedAlpha());
    plain->setBlendFunc(kite::BlendFunc::ADDITIVE);
    // The skin takes over the armature's blend when it is drawn, so a step is needed between the
    // setter and the check.
    stepFrames(1);
    EXPECT_EQ(plainSkin->getBlendFunc(), kite::BlendFunc::ADDITIVE);
    plain->setBlendFunc(kite::BlendFunc::ALPHA_PREMULTIPLIED);
    stepFrames(1);
    EXPECT_EQ(plainSkin->getBlendFunc(), kite::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(readPixelRGBA(48, 24), kSheetRed);

    // Raw pixels are not premultiplied: straight alpha while the armature keeps the default.
    const std::vector<unsigned char> red(8 * 8 * 4, 0xFF);
    auto* texture = new kite::Texture2D();
    texture->initWithData(red.data(), static_cast<ssize_t>(red.size()), kite::PixelFormat::RGBA8888,
                          8, 8, kite::Size(8, 8));
    // Gives the reference from new to the pool, so no release is needed here.
    texture->autorelease();
    ASSERT_FALSE(texture->hasPremultipliedAlpha());
    plainSkin->setTexture(texture);
    stepFrames(1);
    // The armature still has ALPHA_PREMULTIPLIED from above, yet the skin changes to the straight
    // form because its new texture asks for it.
    EXPECT_EQ(plainSkin->getBlendFunc(), kite::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(ArmatureSkinDrawTest, AParticleDisplayDrawsAtItsBone)
{
    // The third argument is the x of the key frame, here 20; y is set by hand.
    FrameData* placed = keyFrame(0, 10, 20);
    placed->y = 10;
    registerArmature("torch", {boneData("flame")},
                     {movement("burn", 10, true, {track("flame", {placed})})});
    Armature* armature = Armature::create("torch");
    armature->setPosition(10, 10);
    auto* system = kite::ParticleSystemQuad::createWithTotalParticles(20);
    system->setDuration(kite::ParticleSystem::DURATION_INFINITY);
    system->setEmissionRate(100);
    system->setLife(5);
    system->setStartSize(6);
    system->setEndSize(6);
    const kite::Color4F blue(0, 0, 1, 1);
    system->setStartColor(blue);
    system->setEndColor(blue);
    // Without speed or gravity the particles stay where they are emitted, and equal start and end
    // sizes and colours make the expected pixels independent of their age.
    system->setSpeed(0);
    system->setGravity(kite::Vec2::ZERO);
    // A white texture leaves the particles' blue unchanged.
    system->setTexture(kite::Sprite::whiteTexture());
    armature->getBone("flame")->addDisplay(system, 0);
    armature->getAnimation()->play("burn");
    scene->addChild(armature);
    stepFrames(6);
    // The bone at (20, 10) of the armature at (10, 10).
    EXPECT_TRUE(allPixels(29, 19, 3, kSheetBlue));
    // The armature's own origin stays black, which shows that the system followed the bone.
    EXPECT_EQ(readPixelRGBA(10, 10), kite::test::kOpaqueBlack);
}

// Hit tests of an armature at (10, 0): two overlapping bones, a hidden one and a nested one.
TEST_F(ArmatureSkinDrawTest, HitTestsAnswerThroughTheShownSkins)
{
    registerArmature("rider", {boneShowing("seat", {"blue.png"})},
                     {movement("sit", 10, true, {track("seat", {keyFrame(0, 10, 0)})})});
    FrameData* left = keyFrame(0, 10, 10);
    left->y = 10;
    FrameData* right = keyFrame(0, 10, 14);
    right->y = 10;
    // The higher zOrder puts "over" above "under", which decides the hit where the two overlap.
    left->zOrder = 1;
    right->zOrder = 2;
    FrameData* far = keyFrame(0, 10, 40);
    far->y = 10;
    FrameData* riding = keyFrame(0, 10, 30);
    riding->y = 30;
    // This bone shows a whole armature instead of a sprite. A point on the rider's skin at (40,
    // 30) must not count as a hit on the outer armature.
    BoneData* nested = boneData("nested");
    DisplayData* riderDisplay = ArmatureDisplayData::create();
    riderDisplay->displayName = "rider";
    nested->addDisplayData(riderDisplay);
    registerArmature("pair",
                     {boneShowing("under", {"red.png"}), boneShowing("over", {"green.png"}),
                      boneShowing("hidden", {"red.png"}), nested},
                     {movement("stand", 10, true,
                               {track("under", {left}), track("over", {right}),
                                track("hidden", {far}), track("nested", {riding})})});
    Armature* armature = shown("pair", kite::Vec2(10, 0), "stand");
    // Has to come after shown() has played the movement, since visibility set while a bone has no
    // render node is lost.
    armature->getBone("hidden")->getDisplayManager()->setVisible(false);
    // The steps bring the bones to their key frame places before any point is tested.
    stepFrames(2);

    // Skins are centred on their bones: "under" covers x 16..24, "over" 20..28, y 6..14.
    const struct
    {
        float x, y;
        const char* bone; // null: nothing is hit
    } cases[] = {
        {22, 10, "over"}, // both skins: the later child
        {17, 10, "under"}, // only the lower one
        {28, 10, "over"}, // on the right edge
        {29, 10, nullptr}, // one pixel beyond
        {50, 10, nullptr}, // the hidden bone's skin
        {40, 30, nullptr}, // the nested armature's skin
    };
    for (const auto& c : cases)
    {
        // Points are in the space of the armature's parent: the hidden bone at x 40 is tested at
        // 40 + 10 = 50.
        Bone* hit = armature->getBoneAtPoint(c.x, c.y);
        // A missing bone becomes "(none)" on both sides, so a null name is never turned into a
        // string and a failure prints readable names.
        EXPECT_EQ(hit ? hit->getName() : std::string("(none)"),
                  c.bone ? std::string(c.bone) : std::string("(none)"))
            << c.x << ", " << c.y;
    }
}

} // namespace
