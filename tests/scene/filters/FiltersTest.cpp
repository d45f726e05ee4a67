/*
 * Checks the built-in filters for the values they store, the moment they get a program, the
 * uniforms they upload and the pixels they draw. Value tests need no sprite, but filters that
 * derive numbers from the picture's size are read only after being set on one. Drawing tests put
 * flat or single-pixel pictures through a filter and read back points whose result can be worked
 * out by hand. Tables of makers run one check over several kinds, with a trace naming the kind
 * that failed.
 */
#include "kite/scene/filters/BrightnessFilter.h"
#include "kite/scene/filters/ContrastFilter.h"
#include "kite/scene/filters/DropShadowFilter.h"
#include "kite/scene/filters/ExposureFilter.h"
#include "kite/scene/filters/GammaFilter.h"
#include "kite/scene/filters/GaussianHBlurFilter.h"
#include "kite/scene/filters/GaussianVBlurFilter.h"
#include "kite/scene/filters/GrayFilter.h"
#include "kite/scene/filters/HBlurFilter.h"
#include "kite/scene/filters/HazeFilter.h"
#include "kite/scene/filters/HueFilter.h"
#include "kite/scene/filters/MotionBlurFilter.h"
#include "kite/scene/filters/RGBFilter.h"
#include "kite/scene/filters/SaturationFilter.h"
#include "kite/scene/filters/SepiaFilter.h"
#include "kite/scene/filters/SharpenFilter.h"
#include "kite/scene/filters/VBlurFilter.h"
#include "kite/scene/filters/ZoomBlurFilter.h"
#include "tests/scene/filters/FilterFixture.h"

#include <cmath>
#include <functional>

namespace kite::test {
namespace {

using namespace kite::extension;

class FiltersTest : public FilterFixture
{};

TEST_F(FiltersTest, SingleValuesAreClampedOrConvertedAsEachKindTakesThem)
{
    const float pi = static_cast<float>(M_PI);
    struct Case
    {
        const char* name;
        std::function<SingleFloatParamFilter*()> make;
        float stored;
    };
    // Values out of range move to the nearest limit, so contrast 9 is stored as 4. Hue is
    // converted from degrees to radians instead: 450 is a full turn plus 90 and is stored as pi /
    // 2, while -90 keeps its sign.
    const Case cases[] = {
        {"contrast 9", [] { return ContrastFilter::create(9); }, 4},
        {"contrast -1", [] { return ContrastFilter::create(-1); }, 0},
        {"exposure 20", [] { return ExposureFilter::create(20); }, 10},
        {"brightness -3", [] { return BrightnessFilter::create(-3); }, -1},
        {"gamma 5", [] { return GammaFilter::create(5); }, 3},
        {"saturation -1", [] { return SaturationFilter::create(-1); }, 0},
        {"hue 450", [] { return HueFilter::create(450); }, pi / 2},
        {"hue -90", [] { return HueFilter::create(-90); }, -pi / 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SingleFloatParamFilter* filter = c.make();
        EXPECT_NEAR(filter->getParameter(), c.stored, 1e-6);
        EXPECT_NE(filter->getProgram(), nullptr);
    }

    HazeFilter* haze = HazeFilter::create(1, -1);
    // Distance and slope are both limited to half a unit either way, so 1 becomes 0.5 and -1
    // becomes -0.5.
    EXPECT_FLOAT_EQ(haze->getHazeDistance(), 0.5f);
    EXPECT_FLOAT_EQ(haze->getSlope(), -0.5f);
    EXPECT_EQ(MotionBlurFilter::create(-2, 45)->getBlurSize(), 0);
}

TEST_F(FiltersTest, ProgramsAreMadeOnlyWhenTheKindSaysSo)
{
    ContrastFilter* contrast = ContrastFilter::create();
    EXPECT_EQ(contrast->getGLProgramState(), nullptr);
    EXPECT_EQ(contrast->getProgram(), nullptr);
    // A contrast filter created without a value has neither state nor program; giving it its first
    // value creates both.
    contrast->setParameter(2);
    ASSERT_NE(contrast->getProgram(), nullptr);

    // One program per kind, through the program cache; a state per filter.
    ContrastFilter* other = ContrastFilter::create(1);
    EXPECT_EQ(other->getProgram(), contrast->getProgram());
    EXPECT_NE(other->getGLProgramState(), contrast->getGLProgramState());

    EXPECT_NE(GrayFilter::create()->getProgram(), nullptr);
    EXPECT_EQ(SepiaFilter::create()->getProgram(), nullptr);
    EXPECT_NE(SepiaFilter::create(3)->getProgram(), nullptr);
    // Sharpen and motion blur have no program even with all their values given. Their texel steps
    // depend on the sprite's texture, so they have to be set on a sprite first.
    EXPECT_EQ(SharpenFilter::create(1, 2)->getProgram(), nullptr);
    EXPECT_EQ(MotionBlurFilter::create(1, 2)->getProgram(), nullptr);
    EXPECT_EQ(HBlurFilter::create()->getProgram(), nullptr);
    EXPECT_NE(HBlurFilter::create(0.1f)->getProgram(), nullptr);
}

TEST_F(FiltersTest, UploadsItsValuesWhenAppliedToASprite)
{
    GrayFilter* gray = GrayFilter::create(0.3f, 0.6f, 0.1f, 0);
    FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(kOpaqueWhite, 100, 20));
    sprite->setFilter(gray);
    EXPECT_EQ(sprite->getGLProgramState(), gray->getGLProgramState());
    EXPECT_EQ(appliedUniform(gray, "u_grayParam", 4), (std::vector<float>{0.3f, 0.6f, 0.1f, 0}));

    GaussianHBlurFilter* gaussian = GaussianHBlurFilter::create(0.1f);
    sprite->setFilter(gaussian);
    // The resolution is 1024 although the sprite is 100 pixels wide, so it does not follow the
    // picture.
    EXPECT_EQ(appliedUniform(gaussian, "u_resolution", 1), std::vector<float>{1024});
    EXPECT_EQ(appliedUniform(gaussian, "u_radius", 1), std::vector<float>{0.1f});

    MotionBlurFilter* motion = MotionBlurFilter::create(1, 90);
    FilteredSpriteWithOne* wide = filteredSprite(solidTexture(kOpaqueWhite, 200, 4));
    wide->setFilter(motion);
    EXPECT_NEAR(motion->getTexelStep().x, 0, 1e-7);
    // At 90 degrees the whole step goes into y. It is 1 / 200 = 0.005, taken from the texture's
    // width even though the blur runs vertically; the height of 4 would give 0.25.
    EXPECT_NEAR(motion->getTexelStep().y, 0.005, 1e-7);
    const std::vector<float> step = appliedUniform(motion, "u_directionalTexelStep", 2);
    ASSERT_EQ(step.size(), 2u);
    EXPECT_NEAR(step[1], 0.005, 1e-7);

    // The vignette is centred on the window, whatever its size.
    DropShadowFilter* shadow = DropShadowFilter::create(7);
    sprite->setFilter(shadow);
    EXPECT_EQ(appliedUniform(shadow, "u_resolution", 2), (std::vector<float>{64, 48}));

    SharpenFilter* sharpen = SharpenFilter::create(1, 5);
    sprite->setFilter(sharpen);
    // The second argument is divided by each side of the 100 x 20 texture: 5 / 100 = 0.05 across
    // and 5 / 20 = 0.25 down.
    EXPECT_FLOAT_EQ(sharpen->getWidthFactor(), 0.05f);
    EXPECT_FLOAT_EQ(sharpen->getHeightFactor(), 0.25f);
}

TEST_F(FiltersTest, GrayTurnsRedIntoItsLuminance)
{
    FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(0xFF0000FFu, 16, 16));
    sprite->setFilter(GrayFilter::create());
    drawFrame(sprite);
    // Red counts for about 0.3 of the grey, and 0.3 of 255 is about 76, the same in all three
    // channels.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(8, 8), 76, 76, 76, 1)) << std::hex << readPixelRGBA(8, 8);
}

TEST_F(FiltersTest, BlursKeepAUniformPictureExceptTheGaussiansWhichDarkenIt)
{
    struct Case
    {
        const char* name;
        std::function<Filter*()> make;
        int value;
    };
    // On a white picture every tap reads white, so the result shows what the tap weights add up
    // to. The plain blurs add up to 1 and give 255; the Gaussian ones fall slightly short, and 250
    // / 255 is about 0.98.
    const Case cases[] = {
        {"horizontal", [] { return HBlurFilter::create(0.05f); }, 255},
        {"vertical", [] { return VBlurFilter::create(0.05f); }, 255},
        {"zoom", [] { return ZoomBlurFilter::create(5, 0.3f, 0.6f); }, 255},
        {"motion", [] { return MotionBlurFilter::create(2, 30); }, 255},
        {"gaussian horizontal", [] { return GaussianHBlurFilter::create(4); }, 250},
        {"gaussian vertical", [] { return GaussianVBlurFilter::create(4); }, 250},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(kOpaqueWhite, 32, 32));
        // Blended as premultiplied, the shader's output reads back as it is.
        sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        sprite->setFilter(c.make());
        ASSERT_NE(sprite->getGLProgramState(), nullptr);
        drawFrame(sprite);
        const std::uint32_t pixel = readPixelRGBA(16, 16);
        EXPECT_TRUE(isNearRGB(pixel, c.value, c.value, c.value, 1)) << std::hex << pixel;
    }
}

TEST_F(FiltersTest, HorizontalBlurSpreadsAPixelSidewaysByItsTapsOnly)
{
    // A 32 x 16 black picture with one white pixel; a radius of 7 pixels puts a tap on each of
    // the seven pixels either side.
    std::vector<std::uint32_t> pixels(32 * 16, kOpaqueBlack);
    // The index is row times width plus column, 8 * 32 + 16 = 272, and the white pixel is read
    // back at (16, 8).
    pixels[8 * 32 + 16] = kOpaqueWhite;
    FilteredSpriteWithOne* sprite = filteredSprite(pixelTexture(pixels, 32, 16));
    // The radius is a fraction of the picture's width, so 7 pixels of 32 are passed as 7 / 32.
    sprite->setFilter(HBlurFilter::create(7.0f / 32));
    drawFrame(sprite);
    // Each distance is checked because a gap between the taps would leave a black pixel. The loop
    // stops at 6, short of the outermost tap.
    for (int k = 1; k <= 6; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_GE(red(readPixelRGBA(16 + k, 8)), 2);
        EXPECT_GE(red(readPixelRGBA(16 - k, 8)), 2);
    }
    EXPECT_GT(red(readPixelRGBA(16, 8)), red(readPixelRGBA(17, 8)));
    // Nine pixels away is beyond the radius of 7, and the rows directly above and below must stay
    // black since the blur only moves sideways.
    EXPECT_EQ(red(readPixelRGBA(16 + 9, 8)), 0);
    EXPECT_EQ(red(readPixelRGBA(16 - 9, 8)), 0);
    EXPECT_EQ(red(readPixelRGBA(16, 7)), 0);
    EXPECT_EQ(red(readPixelRGBA(16, 9)), 0);
}

TEST_F(FiltersTest, ZoomBlurOfSizeZeroChangesNothing)
{
    std::vector<std::uint32_t> pixels(16 * 16, kOpaqueBlack);
    for (int i = 0; i < 16; ++i)
        pixels[size_t(i * 16 + 8)] = kOpaqueWhite;
    FilteredSpriteWithOne* sprite = filteredSprite(pixelTexture(pixels, 16, 16));
    sprite->setFilter(ZoomBlurFilter::create(0, 0.5f, 0.5f));
    drawFrame(sprite);
    // The white column has black on both sides, so any spreading would change one of these exact
    // matches.
    EXPECT_EQ(readPixelRGBA(8, 3), kOpaqueWhite);
    EXPECT_EQ(readPixelRGBA(7, 3), kOpaqueBlack);
    EXPECT_EQ(readPixelRGBA(9, 12), kOpaqueBlack);
}

TEST_F(FiltersTest, TwoFiltersOfOneKindDrawWithTheirOwnValuesInOneFrame)
{
    Node* root = Node::create();
    FilteredSpriteWithOne* flat = filteredSprite(solidTexture(0xBFBFBFFFu, 16, 16));
    FilteredSpriteWithOne* steep = filteredSprite(solidTexture(0xBFBFBFFFu, 16, 16));
    steep->setPositionX(32);
    // Both filters use the one cached program, so each sprite's value must be in place when that
    // sprite is drawn. Contrast scales the distance from middle grey: 0xBF is about 0.75, so 0
    // gives 0.5, or 128, and 2 gives about 1, or 255. If one value served both sprites, one of the
    // two checks would fail.
    flat->setFilter(ContrastFilter::create(0));
    steep->setFilter(ContrastFilter::create(2));
    root->addChild(flat);
    root->addChild(steep);
    drawFrame(root);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(8, 8), 128, 128, 128, 1))
        << std::hex << readPixelRGBA(8, 8);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(40, 8), 255, 255, 255, 1))
        << std::hex << readPixelRGBA(40, 8);
}

TEST_F(FiltersTest, OnlySepiaAndGrayFollowTheSpritesOpacity)
{
    struct Case
    {
        const char* name;
        std::function<Filter*()> make;
        bool followsOpacity;
    };
    const Case cases[] = {
        {"sepia", [] { return SepiaFilter::create(0); }, true},
        {"gray", [] { return GrayFilter::create(); }, true},
        {"contrast", [] { return ContrastFilter::create(1); }, false},
        {"brightness", [] { return BrightnessFilter::create(0.1f); }, false},
        {"hue", [] { return HueFilter::create(30); }, false},
        {"rgb", [] { return RGBFilter::create(1, 1, 1); }, false},
        {"saturation", [] { return SaturationFilter::create(1.5f); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Filter* filter = c.make();
        FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(0xC08040FFu, 16, 16));
        sprite->setFilter(filter);
        drawFrame(sprite);
        const std::uint32_t opaque = readPixelRGBA(8, 8);
        sprite->setOpacity(64);
        drawFrame(sprite);
        const std::uint32_t faded = readPixelRGBA(8, 8);
        // Opacity 64 is about a quarter of 255, so a filter that follows it leaves red well below
        // half. The others ignore it and must give exactly the same pixel.
        if (c.followsOpacity)
            EXPECT_LT(red(faded), red(opaque) / 2) << std::hex << opaque << " " << faded;
        else
            EXPECT_EQ(faded, opaque);
    }
}

TEST_F(FiltersTest, HueTurnsColoursAndKeepsGrey)
{
    FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(0xFF0000FFu, 8, 8));
    FilteredSpriteWithOne* grey = filteredSprite(solidTexture(0x808080FFu, 8, 8));
    grey->setPositionX(16);
    Node* root = Node::create();
    root->addChild(sprite);
    root->addChild(grey);
    sprite->setFilter(HueFilter::create(180));
    // Each sprite has its own filter with the same half turn. Grey has no hue to turn, so it must
    // come back unchanged within rounding.
    grey->setFilter(HueFilter::create(180));
    drawFrame(root);
    const std::uint32_t turned = readPixelRGBA(4, 4);
    // The checks are loose bounds: red has to drop from 255 to below 60 while green rises from 0
    // to above 60.
    EXPECT_LT(red(turned), 60) << std::hex << turned;
    EXPECT_GT(green(turned), 60) << std::hex << turned;
    EXPECT_TRUE(isNearRGB(readPixelRGBA(20, 4), 128, 128, 128, 2));
}

} // namespace
} // namespace kite::test
