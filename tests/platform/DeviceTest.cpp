/*
 * Checks how text becomes an RGBA bitmap: its size, wrapping, placement, stroke, colour and choice
 * of font. Most tests build a FontDefinition with definition(), draw it with render() and compare
 * the result with sizes that DejaVuMetrics takes from FreeType, independently of the code under
 * test. Placement is judged by finding the first row and column with ink. The font lookup test
 * also changes a process-wide ceiling and puts it back. DejaVu Sans has to be installed, as it
 * serves both as the measured font and as the expected fallback.
 */
#include "kite/platform/Device.h"
#include "kite/platform/linux/DeviceText.h"
#include "kite/platform/FontDefinition.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SystemFonts.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>

namespace kite {
namespace {

using test::kDejaVuSans;

// Metrics of DejaVu Sans measured straight through FreeType, to check the bitmap size rules.
class DejaVuMetrics
{
public:
    explicit DejaVuMetrics(int pixelSize)
    {
        FT_Init_FreeType(&_library);
        FT_New_Face(_library, kDejaVuSans, 0, &_face);
        // A width of 0 tells FreeType to use the same value as the height.
        FT_Set_Pixel_Sizes(_face, 0, pixelSize);
    }
    ~DejaVuMetrics()
    {
        // The face goes before its library, since closing the library frees the faces that still
        // belong to it.
        FT_Done_Face(_face);
        FT_Done_FreeType(_library);
    }
    // FreeType measures in 1/64 pixel; adding 63 before the shift rounds up, so 1793 units (just
    // over 28 pixels) give 29 while 1792 give 28.
    int lineHeight() const { return static_cast<int>((_face->size->metrics.height + 63) >> 6); }
    int width(const std::string& ascii) const
    {
        int total = 0;
        for (char c : ascii)
        {
            // The cast keeps a char above 127 from turning into a negative character code.
            FT_Load_Char(_face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT);
            // Adding 32 rounds to the nearest pixel: 95 units give 1, 96 give 2. Each advance is
            // rounded before it is added, and no kerning is applied, so the sum matches the
            // renderer only while it does the same.
            total += static_cast<int>((_face->glyph->advance.x + 32) >> 6);
        }
        return total;
    }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

struct Rendered
{
    Data pixels;
    // The sizes start at -1, which no drawn bitmap can have, so a call that left them alone can be
    // recognised.
    int width = -1;
    int height = -1;
    bool premultiplied = false;

    // Alpha of the pixel.
    int alpha(int x, int y) const { return pixels.getBytes()[(y * width + x) * 4 + 3]; }
    // First row holding any ink, or -1.
    int firstInkRow() const
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (alpha(x, y))
                    return y;
        return -1;
    }
    // Like firstInkRow(), but the outer loop runs over columns, so the leftmost ink wins whatever
    // row it is in.
    int firstInkColumn() const
    {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (alpha(x, y))
                    return x;
        return -1;
    }
};

// The default Size() is zero both ways, which asks for a bitmap fitted to the text.
FontDefinition definition(const std::string& font = "DejaVu Sans", int size = 24,
                          Size dimensions = Size())
{
    FontDefinition result;
    result.fontName = font;
    result.fontSize = size;
    result.fontDimensions = dimensions;
    return result;
}

Rendered render(const char* text, const FontDefinition& font,
                Device::TextAlign align = Device::TextAlign::CENTER)
{
    Rendered out;
    // Width, height and the premultiplied flag are written by the call into the same result that
    // receives the pixels.
    out.pixels =
        Device::getTextureDataForText(text, font, align, out.width, out.height, out.premultiplied);
    return out;
}

TEST(DeviceTest, DefinitionDefaults)
{
    const FontDefinition font;
    EXPECT_EQ(font.fontSize, 0);
    EXPECT_EQ(font.fontAlignmentH, TextHAlignment::CENTER);
    EXPECT_EQ(font.fontAlignmentV, TextVAlignment::TOP);
    EXPECT_EQ(font.fontFillColor, Color3B(255, 255, 255));
    EXPECT_EQ(font.strokeColor, Color3B(0, 0, 0));
    EXPECT_EQ(font.fontAlpha, 255);
    EXPECT_EQ(font.strokeAlpha, 255);
    EXPECT_FALSE(font.shadowEnabled);
    EXPECT_FALSE(font.strokeEnabled);
}

TEST(DeviceTest, DensityIsComputedOnceByThePhoneRule)
{
    EXPECT_EQ(Device::getDPI(), 163);
    EXPECT_EQ(Device::getDPI(), Device::getDPI());
}

TEST(DeviceTest, UnrenderableTextLeavesTheOutputsAlone)
{
    // 0xC3 opens a two-byte UTF-8 sequence and must be followed by a byte from 0x80 to 0xBF; '('
    // is 0x28, so the text is malformed.
    const char invalidUtf8[] = {'a', static_cast<char>(0xC3), '(', 0};
    struct Case
    {
        const char* text;
        // The cases are no text, malformed text, empty text, a font size of 0, and a lone line
        // break, which has nothing to draw.
        int size;
    } cases[] = {{nullptr, 24}, {invalidUtf8, 24}, {"", 24}, {"Hi", 0}, {"\n", 24}};
    for (const Case& c : cases)
    {
        // Arbitrary starting values that a refused call must leave as they are; zeros would hide a
        // call that resets them.
        int width = 7, height = 9;
        bool premultiplied = false;
        const Data pixels =
            Device::getTextureDataForText(c.text, definition("DejaVu Sans", c.size),
                                          Device::TextAlign::CENTER, width, height, premultiplied);
        EXPECT_TRUE(pixels.isNull()) << (c.text ? c.text : "null");
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 9);
        EXPECT_FALSE(premultiplied);
    }
}

TEST(DeviceTest, ZeroDimensionsFitTheMeasuredText)
{
    const DejaVuMetrics metrics(24);
    const Rendered one = render("Hello", definition());
    ASSERT_FALSE(one.pixels.isNull());
    EXPECT_EQ(one.width, metrics.width("Hello"));
    EXPECT_EQ(one.height, metrics.lineHeight());
    EXPECT_EQ(one.pixels.getSize(), int64_t(one.width) * one.height * 4);
    EXPECT_TRUE(one.premultiplied);
    EXPECT_GE(one.firstInkRow(), 0);

    // Explicit line breaks: the widest line sets the width, every line adds one line height.
    const Rendered three = render("Hello\nHi\nWorld!", definition());
    // The widest line is not the first, so measuring only the first line would fail here.
    EXPECT_EQ(three.width, metrics.width("World!"));
    EXPECT_EQ(three.height, 3 * metrics.lineHeight());
}

TEST(DeviceTest, WordsWrapAtTheWantedWidth)
{
    const DejaVuMetrics metrics(24);
    // Exactly as wide as "aaa", so the first word just fits and "bbb" has to go to a second line.
    const int wordWidth = metrics.width("aaa");
    const Rendered wrapped = render("aaa bbb", definition("DejaVu Sans", 24, Size(wordWidth, 0)));
    EXPECT_EQ(wrapped.width, wordWidth);
    EXPECT_EQ(wrapped.height, 2 * metrics.lineHeight());

    // A word longer than the width breaks inside the word.
    const Rendered broken = render("aaaaaa", definition("DejaVu Sans", 24, Size(wordWidth, 0)));
    EXPECT_EQ(broken.width, wordWidth);
    EXPECT_EQ(broken.height, 2 * metrics.lineHeight());

    // A text taller than the wanted height makes the bitmap taller.
    const Rendered tall = render("aaa bbb", definition("DejaVu Sans", 24, Size(wordWidth, 10)));
    EXPECT_EQ(tall.height, 2 * metrics.lineHeight());
}

TEST(DeviceTest, FixedDimensionsPlaceTheTextBlockByTheAlignment)
{
    const DejaVuMetrics metrics(24);
    const FontDefinition box = definition("DejaVu Sans", 24, Size(200, 100));
    // The space left over once the single line is placed; an alignment puts none, half or all of
    // it before the text.
    const int freeHeight = 100 - metrics.lineHeight();
    const int freeWidth = 200 - metrics.width("Hi");

    const Rendered topLeft = render("Hi", box, Device::TextAlign::TOP_LEFT);
    ASSERT_EQ(topLeft.width, 200);
    ASSERT_EQ(topLeft.height, 100);
    // Glyphs do not start exactly at the edge of their line box, so the top-left drawing supplies
    // the offsets and the other placements are checked as shifts from it.
    const int top = topLeft.firstInkRow();
    const int left = topLeft.firstInkColumn();

    // How far the ink moves from the top-left drawing. LEFT is centred vertically and BOTTOM
    // horizontally, since each fixes one axis only.
    struct Case
    {
        Device::TextAlign align;
        int down;
        int across;
    } cases[] = {
        {Device::TextAlign::CENTER, freeHeight / 2, freeWidth / 2},
        {Device::TextAlign::BOTTOM_RIGHT, freeHeight, freeWidth},
        {Device::TextAlign::TOP_RIGHT, 0, freeWidth},
        {Device::TextAlign::LEFT, freeHeight / 2, 0},
        {Device::TextAlign::BOTTOM, freeHeight, freeWidth / 2},
    };
    for (const Case& c : cases)
    {
        const Rendered placed = render("Hi", box, c.align);
        EXPECT_EQ(placed.width, 200);
        EXPECT_EQ(placed.height, 100);
        EXPECT_EQ(placed.firstInkRow(), top + c.down) << static_cast<int>(c.align);
        EXPECT_EQ(placed.firstInkColumn(), left + c.across) << static_cast<int>(c.align);
    }
}

TEST(DeviceTest, StrokeAddsItsRoundedUpSizeOnEverySide)
{
    FontDefinition plain = definition();
    FontDefinition stroked = plain;
    stroked.strokeEnabled = true;
    // 1.5 rounds up to 2 pixels, and with 2 on both sides the bitmap grows by 4 in width and
    // height.
    stroked.strokeSize = 1.5f;
    const Rendered a = render("Hi", plain);
    const Rendered b = render("Hi", stroked);
    EXPECT_EQ(b.width, a.width + 4);
    EXPECT_EQ(b.height, a.height + 4);
}

TEST(DeviceTest, UnknownFontsFallBackToTheDefaultFace)
{
    const Rendered reference = render("Fallback", definition("DejaVu Sans"));
    // An unknown family, a file path whose base name is the family, and an empty name must all
    // give the reference bitmap.
    for (const char* name : {"No Such Font Anywhere", "fonts/DejaVu Sans.ttf", ""})
    {
        const Rendered other = render("Fallback", definition(name));
        ASSERT_FALSE(other.pixels.isNull()) << name;
        EXPECT_EQ(other.width, reference.width) << name;
        EXPECT_EQ(other.height, reference.height) << name;
        // Equal sizes alone could come from another face with similar metrics, so the pixels are
        // compared byte for byte.
        EXPECT_EQ(0, std::memcmp(other.pixels.getBytes(), reference.pixels.getBytes(),
                                 static_cast<size_t>(reference.pixels.getSize())))
            << name;
    }
    // The directory and the extension are dropped and the space in the name is kept; a plain
    // family name passes through unchanged.
    EXPECT_EQ(DeviceText::familyForFontName("fonts/Marker Felt.ttf"), "Marker Felt");
    EXPECT_EQ(DeviceText::familyForFontName("Helvetica"), "Helvetica");
}

// Fonts are remembered by family, so "fonts/DejaVu Sans.ttf" is "DejaVu Sans" again; past the
// ceiling a family is looked up on every draw and the log says so once.
TEST(DeviceTest, FacesAreLookedUpOncePerFamilyUpToTheCeiling)
{
    test::LogCapture log;
    DeviceText::setMaxRememberedFamilies(2);
    // The counter keeps running for the whole process, so the test looks only at the difference
    // from here.
    const uint64_t before = DeviceText::fontLookups();
    const std::string sans = DeviceText::findFontFile("DejaVu Sans");
    EXPECT_FALSE(sans.empty());
    EXPECT_EQ(DeviceText::findFontFile("fonts/DejaVu Sans.ttf"), sans);
    DeviceText::findFontFile("DejaVu Serif");
    // Three requests but two lookups: the path form of DejaVu Sans is answered from memory, and
    // DejaVu Serif takes the second and last place.
    EXPECT_EQ(DeviceText::fontLookups() - before, 2u);
    EXPECT_EQ(log.text(), "");

    // With both places taken, the third family is looked up on each of the three calls, which
    // brings the count to 2 + 3 = 5.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DeviceText::findFontFile("No Such Font Anywhere"), sans);
    EXPECT_EQ(DeviceText::fontLookups() - before, 5u);
    // The whole log is compared, so a second copy of the message would fail the test.
    EXPECT_EQ(log.text(), "Device: more than 2 font families asked for; \"No Such Font Anywhere\" "
                          "and later ones are looked up each time they are drawn\n");
    // The ceiling is shared by the process, so later tests get the default back.
    DeviceText::setMaxRememberedFamilies(DeviceText::kDefaultRememberedFamilies);
}

TEST(DeviceTest, PixelsArePremultipliedFillColour)
{
    FontDefinition red = definition("DejaVu Sans", 32);
    red.fontFillColor = Color3B(255, 0, 0);
    red.fontAlpha = 128;
    const Rendered out = render("I", red);
    int opaquest = 0;
    for (int64_t i = 0; i < out.pixels.getSize(); i += 4)
    {
        const unsigned char* pixel = out.pixels.getBytes() + i;
        EXPECT_EQ(pixel[1], 0);
        EXPECT_EQ(pixel[2], 0);
        // Premultiplied red cannot exceed alpha: at alpha 128 full red is stored as about 128,
        // while unmultiplied pixels would hold 255 and fail.
        EXPECT_LE(pixel[0], pixel[3]);
        opaquest = std::max<int>(opaquest, pixel[3]);
    }
    // A fully covered pixel reaches the font's alpha of 128; edge pixels are fainter, so only the
    // maximum is checked, with one step allowed for rounding.
    EXPECT_NEAR(opaquest, 128, 1);
}

} // namespace
} // namespace kite
