// Every kind of transition, run between a blue scene A and a red scene B in the 64 x 48 view and
// read back: each ends on B, and each shows what it promises on the way.
#include "kite/actions/TransitionCrossFade.h"
#include "kite/actions/TransitionFade.h"
#include "kite/actions/TransitionFadeBL.h"
#include "kite/actions/TransitionFadeDown.h"
#include "kite/actions/TransitionFadeTR.h"
#include "kite/actions/TransitionFadeUp.h"
#include "kite/actions/TransitionFlipAngular.h"
#include "kite/actions/TransitionFlipX.h"
#include "kite/actions/TransitionFlipY.h"
#include "kite/actions/TransitionJumpZoom.h"
#include "kite/actions/TransitionMoveInB.h"
#include "kite/actions/TransitionMoveInL.h"
#include "kite/actions/TransitionMoveInR.h"
#include "kite/actions/TransitionMoveInT.h"
#include "kite/actions/TransitionPageTurn.h"
#include "kite/actions/TransitionProgressHorizontal.h"
#include "kite/actions/TransitionProgressInOut.h"
#include "kite/actions/TransitionProgressOutIn.h"
#include "kite/actions/TransitionProgressRadialCCW.h"
#include "kite/actions/TransitionProgressRadialCW.h"
#include "kite/actions/TransitionProgressVertical.h"
#include "kite/actions/TransitionRotoZoom.h"
#include "kite/actions/TransitionShrinkGrow.h"
#include "kite/actions/TransitionSlideInB.h"
#include "kite/actions/TransitionSlideInL.h"
#include "kite/actions/TransitionSlideInR.h"
#include "kite/actions/TransitionSlideInT.h"
#include "kite/actions/TransitionSplitCols.h"
#include "kite/actions/TransitionSplitRows.h"
#include "kite/actions/TransitionTurnOffTiles.h"
#include "kite/actions/TransitionZoomFlipAngular.h"
#include "kite/actions/TransitionZoomFlipX.h"
#include "kite/actions/TransitionZoomFlipY.h"
#include "kite/scene/GridBase.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/OrbitCamera.h"
#include "kite/scene/NodeGrid.h"
#include "kite/scene/ProgressTimer.h"
#include "kite/scene/RenderTexture.h"
#include "kite/platform/GLView.h"
#include "tests/frame/TransitionFixture.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <string>
#include <vector>

namespace kite::test {
namespace {

using Orientation = TransitionSceneOriented::Orientation;
using Creator = std::function<TransitionScene*(float, Scene*)>;

// One row of the table below: what to call the transition in test output, and how to make it from
// a duration and the scene to end on.
struct Kind
{
    const char* name;
    Creator create;
};

std::string kindName(const ::testing::TestParamInfo<Kind>& info)
{
    // Becomes the last part of the test's name, so each row needs a unique name of letters, digits
    // or underscores, as GoogleTest demands.
    return info.param.name;
}

// Wraps a transition's own create in the common signature. The lambda returns a T*, which converts
// to TransitionScene*, so unrelated kinds fit in one table.
template <class T>
Creator plain()
{
    return [](float d, Scene* s) { return T::create(d, s); };
}

template <class T>
Creator oriented(Orientation orientation)
{
    // The orientation is captured by value, because the creator is called long after this function
    // has returned.
    return [orientation](float d, Scene* s) { return T::create(d, s, orientation); };
}

// Kinds that take an orientation appear once per direction, and the page turn has lambdas of its
// own because its extra argument is a bool.
const Kind kKinds[] = {
    {"RotoZoom", plain<TransitionRotoZoom>()},
    {"JumpZoom", plain<TransitionJumpZoom>()},
    {"MoveInL", plain<TransitionMoveInL>()},
    {"MoveInR", plain<TransitionMoveInR>()},
    {"MoveInT", plain<TransitionMoveInT>()},
    {"MoveInB", plain<TransitionMoveInB>()},
    {"SlideInL", plain<TransitionSlideInL>()},
    {"SlideInR", plain<TransitionSlideInR>()},
    {"SlideInT", plain<TransitionSlideInT>()},
    {"SlideInB", plain<TransitionSlideInB>()},
    {"ShrinkGrow", plain<TransitionShrinkGrow>()},
    {"FlipXLeft", oriented<TransitionFlipX>(Orientation::LEFT_OVER)},
    {"FlipXRight", oriented<TransitionFlipX>(Orientation::RIGHT_OVER)},
    {"FlipYUp", oriented<TransitionFlipY>(Orientation::UP_OVER)},
    {"FlipYDown", oriented<TransitionFlipY>(Orientation::DOWN_OVER)},
    {"FlipAngularLeft", oriented<TransitionFlipAngular>(Orientation::LEFT_OVER)},
    {"FlipAngularRight", oriented<TransitionFlipAngular>(Orientation::RIGHT_OVER)},
    {"ZoomFlipXLeft", oriented<TransitionZoomFlipX>(Orientation::LEFT_OVER)},
    {"ZoomFlipXRight", oriented<TransitionZoomFlipX>(Orientation::RIGHT_OVER)},
    {"ZoomFlipYUp", oriented<TransitionZoomFlipY>(Orientation::UP_OVER)},
    {"ZoomFlipYDown", oriented<TransitionZoomFlipY>(Orientation::DOWN_OVER)},
    {"ZoomFlipAngularLeft", oriented<TransitionZoomFlipAngular>(Orientation::LEFT_OVER)},
    {"ZoomFlipAngularRight", oriented<TransitionZoomFlipAngular>(Orientation::RIGHT_OVER)},
    {"Fade", plain<TransitionFade>()},
    {"CrossFade", plain<TransitionCrossFade>()},
    {"TurnOffTiles", plain<TransitionTurnOffTiles>()},
    {"SplitCols", plain<TransitionSplitCols>()},
    {"SplitRows", plain<TransitionSplitRows>()},
    {"FadeTR", plain<TransitionFadeTR>()},
    {"FadeBL", plain<TransitionFadeBL>()},
    {"FadeUp", plain<TransitionFadeUp>()},
    {"FadeDown", plain<TransitionFadeDown>()},
    {"PageTurnForward", [](float d, Scene* s) { return TransitionPageTurn::create(d, s, false); }},
    {"PageTurnBackward", [](float d, Scene* s) { return TransitionPageTurn::create(d, s, true); }},
    {"ProgressRadialCCW", plain<TransitionProgressRadialCCW>()},
    {"ProgressRadialCW", plain<TransitionProgressRadialCW>()},
    {"ProgressHorizontal", plain<TransitionProgressHorizontal>()},
    {"ProgressVertical", plain<TransitionProgressVertical>()},
    {"ProgressInOut", plain<TransitionProgressInOut>()},
    {"ProgressOutIn", plain<TransitionProgressOutIn>()},
    // Without a timer of its own the plain progress transition hands over at once.
    {"ProgressWithoutTimer", plain<TransitionProgress>()},
};

// GoogleTest needs the fixture and the parameter interface joined in one class before TEST_P can
// call GetParam.
class EveryTransitionTest : public TransitionFixture, public ::testing::WithParamInterface<Kind>
{};

TEST_P(EveryTransitionTest, EndsOnTheInSceneWithinItsDuration)
{
    // The transition takes the running scene as its out scene, so A must be on screen before the
    // replacement.
    runA();
    TransitionScene* transition = GetParam().create(0.5f, b);
    ASSERT_NE(transition, nullptr);
    watch(transition, "T");
    letGoOfB();
    // letGoOfB has cleared the fixture's flag, so TearDown will not release B again: this hold is
    // balanced by the release at the end of the test.
    b->retain(); // this test's own hold, to look at B after the swap
    director->replaceScene(transition);

    // The switch frame, d = 30 frames, and a few frames for the hand-over.
    stepFrames(1 + 30 + 10);
    // The running scene must be B itself, no longer the transition that wrapped it.
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(b->isVisible());
    // Events are off while a transition runs, so a hand-over that forgot to restore them would
    // leave the game deaf to input.
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_TRUE(destroyed["T"]) << "nothing keeps the transition, or a proxy of it, alive";
    EXPECT_TRUE(destroyed["A"]);
    // Compared exactly: channels of 0 and 255 come through 16-bit storage unchanged.
    EXPECT_EQ(rgbAt(32, 24), kRed);
    b->release();
}

// Turns each row of the table into a test of its own, so a failure names the kind and the others
// still run.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryTransitionTest, ::testing::ValuesIn(kKinds), kindName);

// A window too large for a render texture: the transitions that take pictures have none to wipe or
// blend, and hand over at once instead of staying on screen with events off.
TEST_F(TransitionFixture, WithoutItsPicturesATransitionHandsOverAtOnce)
{
    runA();
    // In place before the first transition is made, so that it catches the messages of both.
    LogCapture log;
    director->getOpenGLView()->setDesignResolutionSize(64000, 48000, ResolutionPolicy::EXACT_FIT);
    // One kind that blends pictures and one that wipes them, as the two take different paths to
    // the hand-over.
    const std::vector<Creator> creators = {plain<TransitionCrossFade>(),
                                           plain<TransitionProgressRadialCCW>()};
    for (const Creator& create : creators)
    {
        Scene* to = colourScene(Color3B(0, 255, 0), "next");
        // Ten seconds would be some 600 frames. Arriving within the three below can only mean that
        // the transition gave up its effect.
        director->replaceScene(create(10, to));
        stepFrames(3);
        EXPECT_EQ(director->getRunningScene(), to);
        EXPECT_TRUE(dispatcher()->isEnabled());
    }
    // Shows that the early hand-over came with a failed render texture and not from some other
    // shortcut.
    EXPECT_TRUE(log.contains("RenderTexture")) << log.text();
    // The view is shared with later tests, which count on 64 x 48.
    director->getOpenGLView()->setDesignResolutionSize(64, 48, ResolutionPolicy::EXACT_FIT);
}

// ---- what each shows on the way ---------------------------------------------------------------

using TransitionPixelTest = TransitionFixture;

// The colour of a mix of `over` at that opacity on `under`.
std::uint32_t blend(std::uint32_t over, std::uint32_t under, int opacity)
{
    // Mixes each channel separately. Red over blue at opacity 128 gives red 128 and blue 255 * 127
    // / 255 = 127, that is 0x80007F.
    std::uint32_t mixed = 0;
    for (int shift : {0, 8, 16})
    {
        const float top = float((over >> shift) & 0xFF);
        const float bottom = float((under >> shift) & 0xFF);
        const float value = top * opacity / 255.0f + bottom * (1 - opacity / 255.0f);
        // The conversion to integer cuts the fraction off, so adding a half rounds to the nearest
        // level.
        mixed |= std::uint32_t(value + 0.5f) << shift;
    }
    return mixed;
}

TEST_F(TransitionPixelTest, FadeGoesThroughItsColour)
{
    runA();
    auto* fade = TransitionFade::create(1, b, Color3B(255, 0, 0));
    director->replaceScene(fade);
    stepFrames(1);
    // The layer is found by its tag, and only after a frame has been stepped, since the transition
    // has to be on screen first.
    Node* layer = fade->getChildByTag(static_cast<int>(0xFADEFADEu));
    ASSERT_NE(layer, nullptr);
    // Above both scenes, so that the layer covers whichever of them is visible.
    EXPECT_EQ(layer->getLocalZOrder(), 2);

    ASSERT_TRUE(stepUntil([&] { return layer->getOpacity() >= 128; }, 60));
    // Fading in takes half of the second, 30 frames, so opacity climbs by 255 / 30 = 8.5 a frame.
    // The first value from 128 up therefore lies below 136.5.
    ASSERT_LE(layer->getOpacity(), 136);
    // The expected mix uses the opacity actually reached and is rounded as the view stores it, so
    // neither frame timing nor colour depth upsets the comparison.
    EXPECT_TRUE(near(rgbAt(32, 24), asStored(blend(kRed, kBlue, layer->getOpacity())), 3))
        << std::hex << rgbAt(32, 24);

    // The turn from fading in to fading out falls between frames: the nearest frame to it.
    ASSERT_TRUE(stepUntil([&] { return layer->getOpacity() >= 250; }, 60));
    // At opacity 250 about 5 levels of blue may still shine through, which countPixels accepts
    // with its tolerance of 8.
    EXPECT_EQ(countPixels(kRed), 64 * 48);
    EXPECT_TRUE(b->isVisible()) << "B shows behind the layer from the middle on";
    EXPECT_FALSE(a->isVisible());
}

TEST_F(TransitionPixelTest, FadeWithoutAColourGoesThroughBlack)
{
    runA();
    auto* fade = TransitionFade::create(1, b);
    director->replaceScene(fade);
    stepFrames(1);
    Node* layer = fade->getChildByTag(static_cast<int>(0xFADEFADEu));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(stepUntil([&] { return layer->getOpacity() >= 250; }, 60));
    // Created without a colour, the layer is black. What is left of the scenes at opacity 250
    // stays within the same tolerance.
    EXPECT_EQ(countPixels(kBlack), 64 * 48);
}

TEST_F(TransitionPixelTest, CrossFadeBlendsStillPictures)
{
    runA();
    // A small green sprite moving right in A: the picture keeps it where it was.
    Scene* marked = a;
    // Covers x and y from 0 to 8, so (4, 4) lies inside it as long as it has not moved.
    Sprite* mover = Sprite::create();
    mover->setTextureRect(Rect(0, 0, 8, 8));
    mover->setAnchorPoint(Vec2::ZERO);
    mover->setColor(Color3B(0, 255, 0));
    marked->addChild(mover);
    // Draws the sprite at its starting place before the action begins to move it.
    stepFrames(1);
    mover->runAction(MoveBy::create(1, Vec2(60, 0)));

    auto* fade = TransitionCrossFade::create(1, b);
    director->replaceScene(fade);
    stepFrames(1);
    Node* layer = fade->getChildByTag(static_cast<int>(0xFADEFADEu));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 2);
    // The second child is the picture of A. It is drawn over the picture of B, and its fading is
    // what makes the blend.
    auto* outPicture = dynamic_cast<RenderTexture*>(layer->getChildren().at(1));
    ASSERT_NE(outPicture, nullptr);
    Sprite* outSprite = outPicture->getSprite();

    ASSERT_TRUE(stepUntil([&] { return outSprite->getOpacity() <= 128; }, 60));
    ASSERT_GE(outSprite->getOpacity(), 120);
    // A lies on top, so blue is the upper colour at the picture's opacity, with red beneath.
    EXPECT_TRUE(near(rgbAt(32, 24), asStored(blend(kBlue, kRed, outSprite->getOpacity())), 3))
        << std::hex << rgbAt(32, 24);
    // The action kept running during the fade: without this check a sprite that never moved would
    // pass the two below.
    EXPECT_GT(mover->getPositionX(), 20.0f);
    // Shifting by 8 picks the green channel. Half-faded green is near 128, well over 60, while the
    // two scene colours have no green at all.
    EXPECT_GT((rgbAt(4, 4) >> 8) & 0xFF, 60u) << "the sprite's picture has not moved";
    EXPECT_EQ((rgbAt(34, 4) >> 8) & 0xFF, 0u) << "nor is the moving sprite drawn live";
}

TEST_F(TransitionPixelTest, MoveInSlidesTheInSceneOverTheStillOutScene)
{
    runA();
    director->replaceScene(TransitionMoveInL::create(1, b));
    stepFrames(1 + 30);
    // Eased out at rate 2: half way in time the edge has come 0.7071 of the way.
    EXPECT_NEAR(b->getPositionX(), -0.2929f * 64, 1.0f);
    // B's left edge is at about -18.7, so its right edge is at 45.3: x = 40 is already red and x =
    // 50 still blue.
    EXPECT_EQ(rgbAt(40, 24), kRed);
    EXPECT_EQ(rgbAt(50, 24), kBlue);
    EXPECT_EQ(a->getPosition(), Vec2::ZERO);
}

TEST_F(TransitionPixelTest, SlideInHidesTheOutSceneAtRestUntilTheSwap)
{
    runA();
    // The swap would otherwise drop the last hold on A, and the checks after it need A alive.
    a->retain();
    auto* slide = TransitionSlideInR::create(0.5f, b);
    director->replaceScene(slide);
    // Half a second is 30 frames, so 40 leaves room for the switch and the first step.
    ASSERT_TRUE(stepUntil([&] { return !a->isVisible(); }, 40));
    // A is hidden one frame before the swap, while the transition is still the running scene. Both
    // scenes are already back at the origin by then.
    EXPECT_EQ(director->getRunningScene(), slide);
    EXPECT_EQ(a->getPosition(), Vec2::ZERO);
    EXPECT_EQ(b->getPosition(), Vec2::ZERO);
    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(a->isVisible()) << "shown again at the swap";
    a->release();
}

TEST_F(TransitionPixelTest, RotoZoomShowsOnlyAPointHalfWay)
{
    runA();
    director->replaceScene(TransitionRotoZoom::create(1, b));
    // The switch frame, then the actions' first step, which starts their clocks, and half of d.
    stepFrames(1 + 1 + 30);
    // A has shrunk to a thousandth and made two full turns, while B still waits at the same tiny
    // scale for its half.
    EXPECT_NEAR(a->getScale(), 0.001f, 1e-4f);
    EXPECT_NEAR(a->getRotation(), 720.0f, 0.5f);
    EXPECT_NEAR(b->getScale(), 0.001f, 1e-4f) << "B has not started";
    // Up to four pixels may be lit, since a scene shrunk to a point can still touch the pixels
    // around the centre.
    EXPECT_GE(countPixels(kBlack), 64 * 48 - 4);
}

TEST_F(TransitionPixelTest, ZoomsLeaveTheInSceneWithTheirAnchorPoint)
{
    // Each kind with the anchor point it is expected to leave on the in scene.
    const std::vector<std::pair<Creator, Vec2>> cases = {
        {plain<TransitionShrinkGrow>(), Vec2(2 / 3.0f, 0.5f)},
        {plain<TransitionRotoZoom>(), Vec2(0.5f, 0.5f)},
        {plain<TransitionJumpZoom>(), Vec2(0.5f, 0.5f)},
    };
    Scene* from = a;
    director->runWithScene(from);
    stepFrames(1);
    for (const auto& [create, anchor] : cases)
    {
        // Each case's in scene stays on as the out scene of the next, so the cases run in one
        // chain.
        Scene* to = colourScene(Color3B(0, 255, 0), "next");
        // Starts from an anchor that no case expects, so the value found at the end must have been
        // set by the transition.
        to->setAnchorPoint(Vec2::ZERO);
        director->replaceScene(create(0.5f, to));
        ASSERT_TRUE(stepUntil([&] { return director->getRunningScene() == to; }, 45));
        EXPECT_EQ(to->getAnchorPoint(), anchor);
        // The zoom has to finish at full size, not a step short of it.
        EXPECT_FLOAT_EQ(to->getScale(), 1.0f);
    }
}

// The pose an orbit camera gives a scene-sized node part way through its turn.
Mat4 orbitPose(float angleZ, float deltaAngleZ, float angleX, float progress)
{
    // Starts and updates the action by hand, with no Director or clock involved, so the pose is
    // exact for the given progress. With angle Z 0, a delta of 90 and progress 0.5 the node stands
    // at 45 degrees.
    Scene* node = Scene::create();
    OrbitCamera* orbit = OrbitCamera::create(1, 1, 0, angleZ, deltaAngleZ, angleX, 0);
    orbit->startWithTarget(node);
    orbit->update(progress);
    return node->getNodeToParentTransform();
}

float distance(const Mat4& x, const Mat4& y)
{
    // Adds up the absolute differences of the 16 elements: 0 for equal matrices, and larger the
    // further the poses lie apart.
    float sum = 0;
    for (int i = 0; i < 16; ++i)
        sum += std::abs(x.m[i] - y.m[i]);
    return sum;
}

// Which of two orbits, each given as (angle Z, delta angle Z, angle X), the node's pose is nearer
// to half way through.
struct Orbit
{
    float angleZ, deltaAngleZ, angleX;
};
bool posedLike(Node* node, const Orbit& expected, const Orbit& other)
{
    // Asks only which orbit is closer, so the frame under test need not fall exactly half way
    // through the turn.
    const Mat4 pose = node->getNodeToParentTransform();
    return distance(pose, orbitPose(expected.angleZ, expected.deltaAngleZ, expected.angleX, 0.5f))
           < distance(pose, orbitPose(other.angleZ, other.deltaAngleZ, other.angleX, 0.5f));
}

TEST_F(TransitionPixelTest, FlipsTurnTheWayTheirOrientationSays)
{
    struct Case
    {
        const char* name;
        Creator create;
        // The two wrong orbits are the same turns in the opposite direction, which is what a
        // swapped orientation would produce.
        Orbit out, in, wrongOut, wrongIn;
    };
    // In the first row the out scene turns from 0 to 90 and the in scene from 270 to 360, where it
    // faces front again. Its mirror turns from 0 to -90 and from 90 to 0. FlipY does the same with
    // an angle X of 90.
    const Case cases[] = {
        {"FlipX default",
         [](float d, Scene* s) { return TransitionFlipX::create(d, s); },
         {0, 90, 0},
         {270, 90, 0},
         {0, -90, 0},
         {90, -90, 0}},
        {"FlipX orientation 0",
         oriented<TransitionFlipX>(Orientation::LEFT_OVER),
         {0, -90, 0},
         {90, -90, 0},
         {0, 90, 0},
         {270, 90, 0}},
        {"FlipY default",
         [](float d, Scene* s) { return TransitionFlipY::create(d, s); },
         {0, 90, 90},
         {270, 90, 90},
         {0, -90, 90},
         {90, -90, 90}},
    };
    director->runWithScene(a);
    stepFrames(1);
    Scene* from = a;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene* to = colourScene(Color3B(255, 0, 0), "next");
        director->replaceScene(c.create(1, to));
        stepFrames(1);
        // A quarter in, the out scene is half way through its turn; three quarters in, the in scene.
        int ownColourOnly = 0;
        for (int frame = 1; frame <= 60; ++frame)
        {
            stepFrames(1);
            // Frames 29 to 31 are left out because the change of scenes may fall on any of them.
            // That leaves 1 to 28 and 32 to 59, 28 frames on each side.
            if (frame < 29)
                ownColourOnly += countPixels(kRed) == 0 ? 1 : 0;
            else if (frame > 31 && frame < 60)
                ownColourOnly += countPixels(kBlue) == 0 ? 1 : 0;
            // A scene takes half a second to turn, so frame 15 is the middle of the out scene's
            // turn and frame 45 the middle of the in scene's.
            if (frame == 15)
                EXPECT_TRUE(posedLike(from, c.out, c.wrongOut));
            if (frame == 45)
                EXPECT_TRUE(posedLike(to, c.in, c.wrongIn));
        }
        EXPECT_EQ(ownColourOnly, 28 + 28) << "the first half never shows B, the second never A";
        ASSERT_TRUE(stepUntil([&] { return director->getRunningScene() == to; }, 10));
        // The next case starts from this one's in scene, blue again.
        to->getChildren().at(1)->setColor(Color3B(0, 0, 255));
        // The scene now running becomes the out scene whose pose the next case checks.
        from = to;
    }
}

TEST_F(TransitionPixelTest, ZoomFlipShrinksTheOutSceneAndGrowsTheInScene)
{
    runA();
    director->replaceScene(TransitionZoomFlipX::create(1, b));
    stepFrames(1 + 1 + 30);
    // The scenes change places at the middle, where both are at half size.
    EXPECT_FALSE(a->isVisible());
    EXPECT_NEAR(a->getScale(), 0.5f, 0.01f);
    EXPECT_NEAR(b->getScale(), 0.5f, 0.02f);
    // One step before the end: growing evenly from a half gives 0.5 + 0.5 * 29 / 30 = 0.983,
    // inside the tolerance of 0.02.
    stepFrames(29);
    EXPECT_NEAR(b->getScale(), 1.0f, 0.02f);
}

// Transitions opened up to show the proxies they draw through.
template <class T>
class Opened : public T
{
public:
    // Goes through the shared set-up step with an Opened in place of the plain T, so the effect
    // under test is the real one.
    static Opened* create(float duration, Scene* scene)
    {
        return TransitionScene::initialised(new Opened(), duration, scene);
    }
    // Has no general body, because the proxy's name differs between transitions: a new T needs a
    // specialisation below or the test will not link.
    NodeGrid* proxy() const;
};
template <>
NodeGrid* Opened<TransitionFadeTR>::proxy() const
{
    return _outSceneProxy.node();
}
template <>
NodeGrid* Opened<TransitionTurnOffTiles>::proxy() const
{
    return _outSceneProxy.node();
}
// Here a single proxy serves both scenes in turn, which is what the SplitCols test follows through
// its target.
template <>
NodeGrid* Opened<TransitionSplitCols>::proxy() const
{
    return _gridProxy.node();
}
// A class of its own, as a page turn needs the extra direction argument and has a proxy for each
// scene.
class OpenedPageTurn : public TransitionPageTurn
{
public:
    static OpenedPageTurn* create(float duration, Scene* scene, bool backwards)
    {
        return initialised(new OpenedPageTurn(), duration, scene, backwards);
    }
    NodeGrid* inProxy() const { return _inSceneProxy.node(); }
    NodeGrid* outProxy() const { return _outSceneProxy.node(); }
};

TEST_F(TransitionPixelTest, TileTransitionsUseSquareTilesTwelveHigh)
{
    runA();
    auto* fade = Opened<TransitionFadeTR>::create(1, b);
    director->replaceScene(fade);
    // The grid belongs to an action and does not exist on the switch frame, so a few more frames
    // are stepped before it is read.
    stepFrames(3);
    ASSERT_NE(fade->proxy()->getGrid(), nullptr);
    // Twelve tiles over a height of 48 are 4 pixels each, and a width of 64 then takes 16 of them.
    EXPECT_EQ(fade->proxy()->getGrid()->getGridSize(), Size(16, 12));
    EXPECT_EQ(fade->proxy()->getTarget(), a);
}

TEST_F(TransitionPixelTest, TurnOffTilesUncoversTheInScene)
{
    runA();
    auto* tiles = Opened<TransitionTurnOffTiles>::create(1, b);
    director->replaceScene(tiles);
    stepFrames(1 + 30);
    EXPECT_EQ(tiles->proxy()->getGrid()->getGridSize(), Size(16, 12));
    // Around half way neither scene may dominate: each must hold more than a quarter of the view,
    // 768 pixels.
    EXPECT_GT(countPixels(kRed), 64 * 48 / 4);
    EXPECT_GT(countPixels(kBlue), 64 * 48 / 4);
    // Each pixel belongs to one scene or the other, so a tile that is turned off shows B and not
    // the clear colour.
    EXPECT_EQ(countPixels(kRed) + countPixels(kBlue), 64 * 48);
}

TEST_F(TransitionPixelTest, SplitColsChangesScenesHalfWay)
{
    runA();
    auto* split = Opened<TransitionSplitCols>::create(1, b);
    director->replaceScene(split);
    stepFrames(1);
    int switches = 0;
    Node* target = split->proxy()->getTarget();
    EXPECT_EQ(target, a);
    // Runs frame by frame to the swap, since the change of target can only be caught by looking
    // after each step.
    for (;;)
    {
        stepFrames(1);
        // The frame of the swap destroys the transition.
        if (director->getRunningScene() != split)
            break;
        // Counts only a change that arrives at B, so going back to A and over again would count
        // twice and fail below.
        if (split->proxy()->getTarget() != target && split->proxy()->getTarget() == b)
            ++switches;
        target = split->proxy()->getTarget();
        // While the columns part, the gaps must not reveal the other scene: only the scene the
        // proxy targets may show its colour.
        if (target == a)
            EXPECT_EQ(countPixels(kRed), 0);
        else if (target == b)
            EXPECT_EQ(countPixels(kBlue), 0);
    }
    EXPECT_EQ(switches, 1);
}

TEST_F(TransitionPixelTest, FadeUpDrawsTheInSceneWholeUnderTheTiles)
{
    runA();
    director->replaceScene(TransitionFadeUp::create(1, b));
    // Looks at frames 10, 30 and 50 in all, as the steps add up.
    for (int frame : {10, 20, 20})
    {
        stepFrames(frame);
        EXPECT_EQ(countPixels(kRed) + countPixels(kBlue), 64 * 48)
            << "no gap shows the clear colour";
    }
    EXPECT_GT(countPixels(kRed), 0);
}

TEST_F(TransitionPixelTest, PageTurnForwardUncoversTheStillInScene)
{
    runA();
    auto* turn = OpenedPageTurn::create(1, b, false);
    director->replaceScene(turn);
    // Forty of the sixty frames, far enough for the page to have uncovered part of B.
    stepFrames(1 + 40);
    EXPECT_EQ(turn->outProxy()->getGrid()->getGridSize(), Size(16, 12));
    EXPECT_EQ(turn->inProxy()->getNumberOfRunningActions(), 0) << "the in scene is not bent";
    EXPECT_EQ(countPixels(kBlack), 0) << "the in scene lies whole below the page";
    // More than a tenth of the view, 307 pixels.
    EXPECT_GT(countPixels(kRed), 64 * 48 / 10);
}

TEST_F(TransitionPixelTest, PageTurnBackwardShowsTheInSceneOnlyOnceItsGridRuns)
{
    runA();
    auto* turn = OpenedPageTurn::create(1, b, true);
    director->replaceScene(turn);
    stepFrames(1);
    // On the switch frame no grid bends the in scene yet, so drawing it would flash B flat over
    // the whole of A.
    EXPECT_FALSE(turn->inProxy()->isVisible());
    EXPECT_EQ(countPixels(kRed), 0);
    // The action's first step sets up the grid, and only then may the proxy be seen.
    stepFrames(1);
    EXPECT_TRUE(turn->inProxy()->isVisible());
    ASSERT_NE(turn->inProxy()->getGrid(), nullptr);
    // Backwards the page closes rather than opens, so near the end B covers more than half of the
    // view.
    stepFrames(50);
    EXPECT_GT(countPixels(kRed), 64 * 48 / 2) << "the page has come down over A";
}

// The progress transitions at the frame the timer reaches a percentage, read as which scene shows
// at points well away from the wipe's edge.
TEST_F(TransitionPixelTest, ProgressTransitionsWipeAStillPicture)
{
    struct Point
    {
        int x, y;
        std::uint32_t rgb;
    };
    struct Case
    {
        const char* name;
        Creator create;
        float percentage;
        std::vector<Point> points;
    };
    // The percentage is the part of A's picture still standing. Horizontal at 30 keeps x from 44.8
    // up, so 48 is blue and 40 red. Vertical keeps y below 14.4. OutIn at 50 keeps a centred box
    // from 16 to 48 across and 12 to 36 up, so (18, 14) lies inside and (12, 24) outside.
    const Case cases[] = {
        {"RadialCCW at 50",
         plain<TransitionProgressRadialCCW>(),
         50,
         {{50, 24, kBlue}, {60, 40, kBlue}, {14, 24, kRed}, {4, 8, kRed}}},
        {"Horizontal at 30",
         plain<TransitionProgressHorizontal>(),
         30,
         {{60, 24, kBlue}, {48, 10, kBlue}, {40, 24, kRed}, {4, 40, kRed}}},
        {"Vertical at 30",
         plain<TransitionProgressVertical>(),
         30,
         {{32, 4, kBlue}, {10, 11, kBlue}, {32, 18, kRed}, {60, 44, kRed}}},
        {"OutIn at 50",
         plain<TransitionProgressOutIn>(),
         50,
         {{32, 24, kBlue}, {18, 14, kBlue}, {46, 34, kBlue}, {12, 24, kRed}, {52, 40, kRed}}},
    };
    director->runWithScene(a);
    stepFrames(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene* to = colourScene(Color3B(255, 0, 0), "next");
        // Two seconds make the percentage fall by 100 / 120 = 0.83 a frame, so the first value at
        // or below the target is within 1 of it.
        TransitionScene* wipe = c.create(2, to);
        director->replaceScene(wipe);
        stepFrames(1);
        // The timer is there only once the transition has entered, hence the frame stepped before
        // looking it up.
        auto* timer = dynamic_cast<ProgressTimer*>(wipe->getChildByTag(0xC001));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(stepUntil([&] { return timer->getPercentage() <= c.percentage; }, 120));
        EXPECT_NEAR(timer->getPercentage(), c.percentage, 1.0f);
        for (const Point& p : c.points)
            EXPECT_EQ(rgbAt(p.x, p.y), p.rgb) << p.x << ", " << p.y;
        // The whole wipe takes 120 frames, so 130 covers what is left of it and the hand-over.
        ASSERT_TRUE(stepUntil([&] { return director->getRunningScene() == to; }, 130));
        // Child 1 is the colour sprite that colourScene added. Painting it blue lets this scene
        // play A in the next case.
        to->getChildren().at(1)->setColor(Color3B(0, 0, 255));
    }
}

TEST_F(TransitionPixelTest, ProgressInOutGrowsAPictureOfTheInSceneOverTheLiveOutScene)
{
    runA();
    auto* grow = TransitionProgressInOut::create(2, b);
    director->replaceScene(grow);
    stepFrames(1);
    auto* timer = dynamic_cast<ProgressTimer*>(grow->getChildByTag(0xC001));
    ASSERT_NE(timer, nullptr);
    // The out scene is not replaced by a picture here: it stays visible and is drawn live
    // underneath.
    EXPECT_TRUE(a->isVisible());
    // The percentage rises this time, because the picture of B grows instead of A's shrinking.
    ASSERT_TRUE(stepUntil([&] { return timer->getPercentage() >= 50; }, 120));
    // At 50 the picture fills the middle box from 16 to 48 and 12 to 36: the centre is red, and
    // the two points near opposite corners still show A.
    EXPECT_EQ(rgbAt(32, 24), kRed);
    EXPECT_EQ(rgbAt(4, 4), kBlue);
    EXPECT_EQ(rgbAt(60, 44), kBlue);
}

} // namespace
} // namespace kite::test
