/*
 * Checks that Texture2D turns a string into the bitmap the platform's Device renders for it. Each
 * comparison asks Device directly for the expected bitmap, with sizes already in pixels, and then
 * matches the texture's dimensions and read-back pixels against it, so no font image has to be
 * stored. The content scale factor and the default alpha format are shared settings and must be in
 * place before initWithString runs.
 */
#include "kite/platform/Device.h"
#include "kite/render/Texture2D.h"
#include "kite/platform/FontDefinition.h"
#include "tests/render/TextureFixture.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;

namespace {

using Texture2DTextTest = TextureFixture;

// What the device renders for a definition already in pixels.
Bytes deviceBitmap(const char* text, const FontDefinition& definition, Device::TextAlign align,
                   int& width, int& height)
{
    // The flag is only an output slot the call needs. The returned copy outlives the Data object,
    // while width and height go back to the caller through the references.
    bool premultiplied = false;
    Data data =
        Device::getTextureDataForText(text, definition, align, width, height, premultiplied);
    return Bytes(data.getBytes(), data.getBytes() + data.getSize());
}

TEST_F(Texture2DTextTest, TextIsTheDevicesBitmapPlacedByTheAlignments)
{
    FontDefinition pixels;
    pixels.fontName = "DejaVu Sans";
    pixels.fontSize = 16;
    pixels.fontDimensions = Size(96, 48);
    int width = 0, height = 0;

    // One row per alignment pair: the code the device must be asked for.
    const struct
    {
        TextHAlignment h;
        TextVAlignment v;
        Device::TextAlign expected;
    } cases[] = {
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, Device::TextAlign::BOTTOM_RIGHT},
        {TextHAlignment::LEFT, TextVAlignment::TOP, Device::TextAlign::TOP_LEFT},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, Device::TextAlign::CENTER},
        {static_cast<TextHAlignment>(7), TextVAlignment::TOP, Device::TextAlign::TOP_RIGHT},
    };
    for (const auto& row : cases)
    {
        const Bytes expected = deviceBitmap("Hi", pixels, row.expected, width, height);
        Texture2D texture;
        ASSERT_TRUE(
            texture.initWithString("Hi", pixels.fontName, 16, pixels.fontDimensions, row.h, row.v));
        EXPECT_EQ(texture.getPixelFormat(), PixelFormat::RGBA8888);
        EXPECT_TRUE(texture.hasPremultipliedAlpha());
        // The sizes are asserted first, because comparing pixels of differently sized bitmaps
        // would say nothing useful.
        ASSERT_EQ(texture.getPixelsWide(), width);
        ASSERT_EQ(texture.getPixelsHigh(), height);
        // GL reads the first row first, as the device writes it.
        EXPECT_EQ(readTexturePixels(&texture), expected) << int(row.expected);
    }
}

// Font size, box and stroke are given in points and must reach the device multiplied by the scale:
// at 2, size 9 becomes 18, 40 x 20 becomes 80 x 40 and stroke 1.5 becomes 3.
TEST_F(Texture2DTextTest, SizesAreScaledToPixelsAndShadowsLeftToTheLabel)
{
    setContentScaleFactor(2.0f);
    FontDefinition points;
    points.fontName = "DejaVu Sans";
    points.fontSize = 9;
    points.fontDimensions = Size(40, 20);
    points.strokeEnabled = true;
    points.strokeSize = 1.5f;
    points.shadowEnabled = true;
    points.shadowOffset = Size(4, -4);

    FontDefinition pixels = points;
    pixels.fontSize = 18;
    pixels.fontDimensions = Size(80, 40);
    pixels.strokeSize = 3.0f;
    // The expected bitmap has no shadow although the request enables one, so a shadow drawn into
    // the texture would break the pixel match.
    pixels.shadowEnabled = false;
    int width = 0, height = 0;
    const Bytes expected = deviceBitmap("Ok", pixels, Device::TextAlign::TOP, width, height);

    Texture2D texture;
    ASSERT_TRUE(texture.initWithString("Ok", points));
    EXPECT_EQ(texture.getPixelsWide(), width);
    EXPECT_EQ(texture.getPixelsHigh(), height);
    EXPECT_EQ(texture.getContentSize(), Size(width / 2.0f, height / 2.0f));
    EXPECT_EQ(readTexturePixels(&texture), expected);
    // The scale factor is global, so it goes back to 1 for whatever runs next.
    setContentScaleFactor(1.0f);
}

// The device's bitmap is narrowed to the default format on upload, and the premultiplied flag must
// survive that conversion.
TEST_F(Texture2DTextTest, DefaultAlphaFormatConvertsTheBitmap)
{
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    Texture2D texture;
    ASSERT_TRUE(texture.initWithString("Ok", "DejaVu Sans", 12));
    EXPECT_EQ(texture.getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
}

// Null text, empty text and a vertical alignment outside the enum all fail, unlike an unknown
// horizontal one. The earlier texture must stay usable, so the refusal has to come before the old
// GL name is let go.
TEST_F(Texture2DTextTest, EmptyTextAndUnknownAlignmentsFailAndKeepTheTexture)
{
    Texture2D texture;
    ASSERT_TRUE(texture.initWithString("A", "DejaVu Sans", 12));
    const GLuint name = texture.getName();
    const int width = texture.getPixelsWide();
    EXPECT_FALSE(texture.initWithString(nullptr, "DejaVu Sans", 12));
    EXPECT_FALSE(texture.initWithString("", "DejaVu Sans", 12));
    EXPECT_FALSE(texture.initWithString("wide text", "DejaVu Sans", 12, Size(),
                                        TextHAlignment::LEFT, static_cast<TextVAlignment>(3)));
    EXPECT_EQ(texture.getName(), name);
    // The refused string is longer than "A", so a width taken over from it would show here.
    EXPECT_EQ(texture.getPixelsWide(), width);
}

} // namespace
