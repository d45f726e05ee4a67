/*
 * Checks colour and gradient layers by drawing them headlessly and comparing pixels, draw counters
 * and the corner data they computed, then checks how a layer's touch and accelerometer settings
 * reach the event dispatcher and the device. The drawing tests work on a 64 by 48 window whose y
 * axis points up. The input tests need a running scene, so their fixture starts one and steps a
 * frame before a touch is sent. From there a tap goes through the view to the dispatcher and ends
 * in counters that the tests compare.
 */
#include "kite/platform/Device.h"
#include "kite/events/EventAcceleration.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/LayerGradient.h"
#include "kite/scene/LayerMultiplex.h"
#include "kite/scene/Scene.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>

using namespace kite;
using test::isNearRGB;
using test::readPixelRGBA;

namespace {

// Shows the corners a colour layer computed.
class CornerProbe : public LayerGradient
{
public:
    // LayerGradient::create would return a plain gradient without these accessors, so the probe is
    // built by hand and left to the autorelease pool.
    static CornerProbe* create(const Color4B& start, const Color4B& end)
    {
        auto* layer = new CornerProbe();
        layer->initWithColor(start, end);
        layer->autorelease();
        return layer;
    }
    // Points into the layer's own array, so a pointer fetched once also shows what later frames
    // compute, for as long as the layer lives.
    const Vec3* worldCorners() const { return _noMVPVertices; }
    const Color4F* cornerColors() const { return _squareColors; }
};

using LayerColorTest = test::PixelFrameFixture;

TEST_F(LayerColorTest, AHalfTransparentFillCoversItsRectangleInOneDrawCall)
{
    auto* layer = LayerColor::create(Color4B(255, 0, 0, 128), 40, 20);
    drawFrame(layer);

    // Red 255 at alpha 128 over black gives 255 * 128 / 255 = 128.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(20, 10), 128, 0, 0)) << std::hex << readPixelRGBA(20, 10);
    EXPECT_EQ(readPixelRGBA(50, 30), kClearColour);
    // Just past the right edge but within the height, so a fill that is too wide fails here.
    EXPECT_EQ(readPixelRGBA(41, 10), kClearColour);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
    EXPECT_EQ(renderer.get()->getDrawnVertices(), 4);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawArrays), 1u);
}

TEST_F(LayerColorTest, CornersAreTakenToWorldSpaceWhileVisited)
{
    auto* layer = CornerProbe::create(Color4B(255, 0, 0, 128), Color4B(0, 0, 0, 255));
    layer->changeWidthAndHeight(40, 20);
    drawFrame(layer);
    const Vec3* corners = layer->worldCorners();
    EXPECT_EQ(corners[0], Vec3(0, 0, 0));
    EXPECT_EQ(corners[1], Vec3(40, 0, 0));
    EXPECT_EQ(corners[2], Vec3(0, 20, 0));
    EXPECT_EQ(corners[3], Vec3(40, 20, 0));

    auto* parent = Node::create();
    parent->setPosition(5, 6);
    parent->addChild(layer);
    drawFrame(parent);
    // The far corner (40, 20) moves by the parent's (5, 6). `corners` was fetched before this
    // frame and reads the updated array.
    EXPECT_EQ(corners[3], Vec3(45, 26, 0));
}

TEST_F(LayerColorTest, LayersAreWindowSizedAndPlacedByTheirOrigin)
{
    auto* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(64, 48));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // With the anchor applied, the origin of a 64 by 48 layer would map to (-32, -24).
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2::ZERO) << "the anchor is ignored";
    EXPECT_EQ(LayerColor::create()->getContentSize(), Size(64, 48));
    EXPECT_EQ(LayerColor::create()->getDisplayedOpacity(), 0);
    EXPECT_EQ(LayerColor::create()->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(LayerColorTest, GradientCornersTakeTheStartColoursShare)
{
    // Shares run bottom left, bottom right, top left, top right. 1 is the pure start colour and 0
    // the pure end colour.
    struct Case
    {
        Vec2 vector;
        bool compressed;
        std::array<float, 4> shares;
    };
    // Compression stretches the ramp until its extremes fall on corners. Without it, a direction
    // along an axis reaches only 0.5 plus or minus 0.354, so 0.854 and 0.146, while a diagonal
    // gives 1, 0.5, 0.5, 0 either way. The (3, 3) row shows that the vector's length does not
    // matter.
    const Case cases[] = {
        {{0, -1}, true, {0, 0, 1, 1}},      {{0, -1}, false, {0.146f, 0.146f, 0.854f, 0.854f}},
        {{1, 0}, true, {1, 0, 1, 0}},       {{1, 0}, false, {0.854f, 0.146f, 0.854f, 0.146f}},
        {{1, 1}, true, {1, 0.5f, 0.5f, 0}}, {{1, 1}, false, {1, 0.5f, 0.5f, 0}},
        {{3, 3}, true, {1, 0.5f, 0.5f, 0}},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(testing::Message() << tested.vector.x << ", " << tested.vector.y
                                        << (tested.compressed ? " compressed" : ""));
        // From white to black, the red channel of a corner equals its share of the start colour.
        auto* layer = CornerProbe::create(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255));
        layer->setCompressedInterpolation(tested.compressed);
        layer->setVector(tested.vector);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(layer->cornerColors()[i].r, tested.shares[i], 0.001f) << "corner " << i;
            EXPECT_FLOAT_EQ(layer->cornerColors()[i].a, 1);
        }
    }

    // No direction keeps the plain colours; the start opacity is the start colour's alpha.
    auto* plain = CornerProbe::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 51));
    plain->setVector(Vec2::ZERO);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plain->cornerColors()[i], Color4F(1, 0, 0, 1));
    // Pointing up, the start colour sits at the bottom and the end colour at the top, where alpha
    // is 51 / 255 = 0.2.
    plain->setVector(Vec2(0, 1));
    EXPECT_EQ(plain->cornerColors()[0], Color4F(1, 0, 0, 1));
    EXPECT_EQ(plain->cornerColors()[3], Color4F(0, 0, 1, 0.2f));
}

TEST_F(LayerColorTest, AWindowSizedGradientRunsFromTheTopRowToTheBottomRow)
{
    auto* layer = LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255));
    drawFrame(layer);
    // Both edge columns and a middle one: the colour changes with y but not with x. No vector was
    // set, so this also pins the default direction, downwards.
    for (int x : {0, 32, 63})
    {
        EXPECT_TRUE(isNearRGB(readPixelRGBA(x, 47), 255, 255, 255))
            << std::hex << readPixelRGBA(x, 47);
        EXPECT_TRUE(isNearRGB(readPixelRGBA(x, 24), 128, 128, 128))
            << std::hex << readPixelRGBA(x, 24);
        EXPECT_TRUE(isNearRGB(readPixelRGBA(x, 0), 0, 0, 0)) << std::hex << readPixelRGBA(x, 0);
    }
}

TEST_F(LayerColorTest, DescriptionsNameTheClassAndTag)
{
    Layer* layers[] = {Layer::create(), LayerColor::create(), LayerGradient::create(),
                       LayerMultiplex::createWithArray({Layer::create()})};
    for (Layer* layer : layers)
        layer->setTag(3);
    EXPECT_EQ(layers[0]->getDescription(), "<Layer | Tag = 3>");
    EXPECT_EQ(layers[1]->getDescription(), "<LayerColor | Tag = 3>");
    EXPECT_EQ(layers[2]->getDescription(), "<LayerGradient | Tag = 3>");
    EXPECT_EQ(layers[3]->getDescription(), "<LayerMultiplex | Tag = 3, Layers = 1");
}

// ---- input listeners -------------------------------------------------------------------------

// Counts the touches its handlers receive.
class CountingLayer : public Layer
{
public:
    static CountingLayer* create()
    {
        auto* layer = new CountingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Counts first, then passes on Layer's answer, which tells the dispatcher whether the touch is
    // claimed.
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        ++oneByOne;
        return Layer::onTouchBegan(touch, event);
    }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override { ++allAtOnce; }

    int oneByOne = 0;
    int allAtOnce = 0;
};

class LayerInputTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        scene = Scene::create();
        layer = CountingLayer::create();
        scene->addChild(layer);
        runWithScene(scene);
        stepFrames(1);
    }

    // One touch begins and ends at (10, 10) of the view.
    void tap()
    {
        // A fresh id per tap, starting at 1, keeps one tap from being taken for a continuation of
        // another.
        intptr_t id = ++lastId;
        float x = 10;
        float y = 10;
        view()->handleTouchesBegin(1, &id, &x, &y);
        view()->handleTouchesEnd(1, &id, &x, &y);
    }

    Scene* scene = nullptr;
    CountingLayer* layer = nullptr;
    intptr_t lastId = 0;
};

TEST_F(LayerInputTest, ATouchModeOfEitherKindKeepsOneListenerThatClaimsAndSwallows)
{
    layer->setTouchEnabled(true);
    // Enabling twice must not add a second listener, or the tap below would count 2.
    layer->setTouchEnabled(true);
    tap();
    EXPECT_EQ(layer->allAtOnce, 1);

    int behind = 0;
    auto* fixed = EventListenerTouchOneByOne::create();
    // Counts the touches that get past the layer and claims them.
    fixed->onTouchBegan = [&behind](Touch*, Event*) { return ++behind, true; };
    eventDispatcher->addEventListenerWithFixedPriority(fixed, 1);

    layer->setTouchMode(1);
    EXPECT_EQ(layer->getTouchMode(), 1);
    tap();
    EXPECT_EQ(layer->allAtOnce, 1) << "the all-at-once listener is gone";
    EXPECT_EQ(layer->oneByOne, 1);
    EXPECT_EQ(behind, 0) << "the layer claimed the touch and swallowed it";

    // Takes effect without enabling touches again: the layer still gets the tap, and the listener
    // behind it now does too.
    layer->setSwallowsTouches(false);
    tap();
    EXPECT_EQ(layer->oneByOne, 2);
    EXPECT_EQ(behind, 1);

    test::LogCapture log;
    // An unknown mode is logged and leaves mode 1 in force.
    layer->setTouchMode(2);
    EXPECT_TRUE(log.contains("setTouchMode: 2"));
    EXPECT_EQ(layer->getTouchMode(), 1);

    layer->setTouchEnabled(false);
    tap();
    EXPECT_EQ(layer->oneByOne, 2);
    EXPECT_EQ(behind, 2);
}

TEST_F(LayerInputTest, TheAccelerometerIntervalReachesTheDeviceOnlyFromARunningLayer)
{
    // The device settings are shared by all layers and tests, so a known interval is set here and
    // put back at the end.
    Device::setAccelerometerInterval(0.02f);
    auto* idle = Layer::create();
    // `idle` is in no running scene: its switch reaches the device, but its interval does not.
    idle->setAccelerometerEnabled(true);
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    idle->setAccelerometerInterval(0.5);
    EXPECT_FLOAT_EQ(Device::getAccelerometerInterval(), 0.02f);

    // The layer's own switch decides: the device is still on through `idle`, yet this interval is
    // held back.
    layer->setAccelerometerInterval(0.25);
    EXPECT_FLOAT_EQ(Device::getAccelerometerInterval(), 0.02f) << "the accelerometer is off";
    layer->setAccelerometerEnabled(true);
    layer->setAccelerometerInterval(0.25);
    EXPECT_FLOAT_EQ(Device::getAccelerometerInterval(), 0.25f);

    // One layer switching off turns the device off although `idle` is still enabled, so the device
    // does not count its users.
    layer->setAccelerometerEnabled(false);
    EXPECT_FALSE(Device::isAccelerometerEnabled());
    Device::setAccelerometerInterval(0.02f);
}

} // namespace
