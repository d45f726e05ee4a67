/*
 * Checks three filters by drawing through them and reading back uniforms and pixels. A custom
 * filter takes its shader and uniform values from a JSON text, a mask filter gives the sprite a
 * newly made picture, and a test filter draws the sprite as it is. The shader and mask files go
 * into a picture folder that lives for one test, and they must be written before a filter that
 * names them is created or applied. The mask fixture builds on the custom one and adds a mask file
 * and a cached sprite frame.
 */
#include "kite/scene/filters/CustomFilter.h"
#include "kite/scene/filters/MaskFilter.h"
#include "kite/scene/filters/TestFilter.h"
#include "kite/render/GLProgramCache.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/scene/filters/FilterFixture.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace kite::test {
namespace {

using namespace kite::extension;

// Draws the vec4 uniform "u_colour"; the other uniforms only stay active.
const char* const kColourShader = R"(
varying mediump vec2 v_texCoord;
uniform vec4 u_colour;
uniform vec2 u_pair;
uniform vec4 u_five;
uniform float u_text;
uniform float u_flag;
uniform float u_scale;
void main()
{
    gl_FragColor = u_colour;
    if (u_pair.x + u_five.x + u_text + u_flag + u_scale > 1000.0)
        gl_FragColor = vec4(0.0);
}
)";

class CustomFilterTest : public FilterFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the folder is made, and the folder is dropped before
        // the base is torn down.
        FilterFixture::SetUp();
        pictures = std::make_unique<PictureFolder>();
        pictures->writeText("colour.fsh", kColourShader);
    }
    void TearDown() override
    {
        pictures.reset();
        FilterFixture::TearDown();
    }

    std::uint32_t drawnThrough(Filter* filter)
    {
        FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(kOpaqueWhite, 8, 8));
        // With blending off, the shader's output replaces the background, so the pixel read back
        // is the shader's colour whatever its alpha.
        sprite->setBlendFunc(BlendFunc::DISABLE);
        sprite->setFilter(filter);
        drawFrame(sprite);
        return readPixelRGBA(4, 4);
    }

    std::unique_ptr<PictureFolder> pictures;
};

TEST_F(CustomFilterTest, DrawsItsShaderWithTheDescribedUniforms)
{
    // Numbers and lists of two or four reach the program. The five-element list, the string and
    // the boolean do not, so those uniforms keep the zero that GL gives them at link time. The
    // shader reads them all in its condition because an unused uniform may be dropped by the GLSL
    // compiler and then has no location to query.
    CustomFilter* filter = CustomFilter::create(R"({"frag": "colour.fsh", "u_scale": 0.5,
        "u_colour": [1, 0.5, 0.5, 1], "u_pair": [1, 2], "u_five": [1, 2, 3, 4, 5],
        "u_text": "x", "u_flag": true})");
    ASSERT_NE(filter->getProgram(), nullptr);
    EXPECT_TRUE(isNearRGB(drawnThrough(filter), 255, 128, 128, 1));
    EXPECT_EQ(appliedUniform(filter, "u_pair", 2), (std::vector<float>{1, 2}));
    EXPECT_EQ(appliedUniform(filter, "u_scale", 1), std::vector<float>{0.5f});
    EXPECT_EQ(appliedUniform(filter, "u_five", 4), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(appliedUniform(filter, "u_text", 1), std::vector<float>{0});
    EXPECT_EQ(appliedUniform(filter, "u_flag", 1), std::vector<float>{0});
}

TEST_F(CustomFilterTest, ShaderNamesShareTheFirstProgram)
{
    CustomFilter* first = CustomFilter::create(R"({"frag": "colour.fsh"})");
    CustomFilter* second = CustomFilter::create(R"({"frag": "colour.fsh"})");
    ASSERT_NE(first->getProgram(), nullptr);
    // Without a shader name, two filters from the same file still get a program each.
    EXPECT_NE(first->getProgram(), second->getProgram());

    CustomFilter* named = CustomFilter::create(R"({"frag": "colour.fsh", "shaderName": "glow"})");
    // The second text names a shader file that is not there, yet it gets a program, because the
    // name "glow" is already known and its program is reused. The program states stay separate, so
    // each filter keeps its own uniform values.
    CustomFilter* sameName =
        CustomFilter::create(R"({"frag": "no-such-shader.fsh", "shaderName": "glow"})");
    ASSERT_NE(named->getProgram(), nullptr);
    EXPECT_EQ(sameName->getProgram(), named->getProgram());
    EXPECT_NE(sameName->getGLProgramState(), named->getGLProgramState());

    LogCapture log;
    EXPECT_EQ(CustomFilter::create(R"({"frag": "missing.fsh"})")->getProgram(), nullptr);
    EXPECT_EQ(
        CustomFilter::create(R"({"vert": "missing.vsh", "frag": "colour.fsh"})")->getProgram(),
        nullptr);
}

// A refused text leaves the description as it was; the shader key belongs to the filter, so a
// later description cannot pull it away from under the program cache.
TEST_F(CustomFilterTest, ARefusedDescriptionKeepsTheFilterAsItWas)
{
    CustomFilter* filter = CustomFilter::create(
        R"({"frag": "colour.fsh", "shaderName": "tint", "u_colour": [0, 1, 0, 1]})");
    ASSERT_NE(filter->getProgram(), nullptr);
    EXPECT_TRUE(isNearRGB(drawnThrough(filter), 0, 255, 0, 1));

    LogCapture log;
    // The first text is cut off before its closing brace and asks for red, so applying it in part
    // would show in the pixel. The second is valid JSON but not an object.
    for (const char* refused : {"{\"u_colour\": [1, 0, 0, 1]", "[1, 2]", "nonsense", ""})
    {
        SCOPED_TRACE(refused);
        filter->setParameter(refused);
        EXPECT_EQ(filter->getShaderKey(), "tint");
        EXPECT_TRUE(isNearRGB(drawnThrough(filter), 0, 255, 0, 1));
    }
    filter->setParameter(nullptr);
    // A parser that recurses once per bracket could exhaust the stack on 100000 levels, so the
    // nesting has to be cut off at a limit, which the log line confirms.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    filter->setParameter(deep.c_str());
    EXPECT_TRUE(log.contains("nests deeper"));
    EXPECT_TRUE(isNearRGB(drawnThrough(filter), 0, 255, 0, 1));

    filter->setParameter(
        R"({"frag": "other.fsh", "shaderName": "other", "u_colour": [0, 0, 1, 1]})");
    EXPECT_EQ(filter->getShaderKey(), "other");
    // The fixture writes no other.fsh, so the blue comes from the program the filter already had,
    // fed with the new u_colour.
    EXPECT_TRUE(isNearRGB(drawnThrough(filter), 0, 0, 255, 1));
}

class MaskFilterTest : public CustomFilterTest
{
protected:
    void SetUp() override
    {
        CustomFilterTest::SetUp();
        // The mask's left half is transparent.
        pictures->writePng("mask.png", 16, 8,
                           [](int x, int) { return x < 8 ? 0x00000000u : kOpaqueWhite; });
        Texture2D* maskTexture =
            pixelTexture(std::vector<std::uint32_t>(16 * 8, 0xFFFFFFFFu), 16, 8);
        // The name "mask-frame" exists only as a cached frame and "mask.png" only as a file, so a
        // lookup in the wrong place finds nothing.
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::createWithTexture(maskTexture, Rect(0, 0, 16, 8)), "mask-frame");
    }

    // Whether applying the filter to a red 16 x 8 sprite gave it a new picture.
    bool masks(MaskFilter* filter)
    {
        FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(0xFF0000FFu, 16, 8));
        Texture2D* before = sprite->getTexture();
        sprite->setFilter(filter);
        // A mask that is found replaces the sprite's texture, so comparing the pointers tells
        // whether masking took place.
        return sprite->getTexture() != before;
    }
};

TEST_F(MaskFilterTest, LooksTheMaskUpAsAFrameOrAFileByItsFlag)
{
    LogCapture log;
    EXPECT_TRUE(masks(MaskFilter::createWithSpriteFrameName("mask-frame")));
    EXPECT_FALSE(masks(MaskFilter::createWithSpriteFrameName("mask.png")));
    EXPECT_TRUE(masks(MaskFilter::create("mask.png")));
    EXPECT_FALSE(masks(MaskFilter::create("mask-frame")));

    MaskFilter* switched = MaskFilter::create("mask-frame");
    // The flag is changed after creation and still decides the outcome, so the name must be looked
    // up when the filter is applied, not when it is made.
    switched->setIsSpriteFrame(true);
    EXPECT_TRUE(masks(switched));

    EXPECT_FALSE(masks(MaskFilter::create()));
    EXPECT_TRUE(log.contains("MaskFilter: no mask"));
}

TEST_F(MaskFilterTest, ShowsOnlyWhatTheMaskLetsThrough)
{
    FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(0xFF0000FFu, 16, 8));
    sprite->setFilter(MaskFilter::create("mask.png"));
    // The mask is already worked into the sprite's new picture, so the sprite itself draws with
    // the plain program.
    EXPECT_EQ(sprite->getGLProgramState()->getGLProgram(),
              GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor_noMVP"));
    drawFrame(sprite);
    // x = 3 lies under the transparent left half of the mask and shows the background; x = 12 lies
    // under the opaque right half and stays red.
    EXPECT_EQ(readPixelRGBA(3, 4), kOpaqueBlack);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(12, 4), 255, 0, 0, 1)) << std::hex << readPixelRGBA(12, 4);
}

TEST_F(CustomFilterTest, TestFilterDrawsTheSpriteUnchanged)
{
    TestFilter* filter = TestFilter::create(3);
    EXPECT_EQ(filter->getProgram(), nullptr);
    // The three channels differ, so a swapped or altered channel would show in the result.
    std::vector<std::uint32_t> pixels(8 * 8, 0x2040C0FFu);
    FilteredSpriteWithOne* sprite = filteredSprite(pixelTexture(pixels, 8, 8));
    sprite->setFilter(filter);
    // This filter gets its program only when it is set on a sprite; creating it is not enough.
    ASSERT_NE(filter->getProgram(), nullptr);
    drawFrame(sprite);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(4, 4), 0x20, 0x40, 0xC0, 1));
}

} // namespace
} // namespace kite::test
