/*
 * Checks fonts loaded through FreeType against a reference face that reports the expected metrics,
 * and checks the distance-field builder on small hand-made bitmaps. The font cases cover metrics,
 * kerning, outlines, clipping at the page edge, and the shared state behind all fonts: file data
 * counted per name and the FreeType library itself. Each font is made by a create call and
 * released by the test, and the fixture shuts the library down afterwards. The distance-field
 * cases need neither a font nor the fixture.
 */
#include "kite/text/DistanceField.h"
#include "kite/text/FontAtlas.h"
#include "kite/text/FontFreeType.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/TemporaryPath.h"
#include "tests/text/ReferenceFace.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite {
namespace {

using test::kDejaVuSans;

using test::ReferenceFace;

class FontFreeTypeTest : public test::SceneWithoutDirector
{
protected:
    void TearDown() override
    {
        // Runs after each test, so the next font created has to bring FreeType up again. Fonts are
        // released in the test bodies, before this point.
        FontFreeType::shutdownFreeType();
        test::SceneWithoutDirector::TearDown();
    }

    static FontFreeType* dejaVu(int size, bool distanceField = false, int outline = 0)
    {
        return FontFreeType::create(kDejaVuSans, size, GlyphCollection::DYNAMIC, nullptr,
                                    distanceField, outline);
    }
};

TEST_F(FontFreeTypeTest, GlyphsCarryFreeTypesMetrics)
{
    FontFreeType* font = dejaVu(24);
    ASSERT_NE(font, nullptr);
    const ReferenceFace reference(24);
    EXPECT_EQ(font->getFontLineHeight(), reference.lineHeight());
    EXPECT_EQ(font->getAscender(), reference.ascender());

    for (char16_t c : u"AgW\u00E9")
    {
        // A range-for over a string literal also visits its terminating zero, which is not one of
        // the letters under test.
        if (!c)
            break;
        long width = 0, height = 0;
        Rect box;
        int advance = 0;
        ASSERT_NE(font->getGlyphBitmap(c, width, height, box, advance), nullptr);
        EXPECT_EQ(advance, reference.advance(c));
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        EXPECT_LT(box.origin.y, 0.0f); // the glyph's top is above the baseline
    }

    long width = 0, height = 0;
    Rect box;
    int advance = 0;
    // A null bitmap does not by itself mean a missing character: the space has nothing to draw but
    // still moves the pen, so callers must use the advance here.
    EXPECT_EQ(font->getGlyphBitmap(u' ', width, height, box, advance), nullptr);
    EXPECT_EQ(advance, reference.advance(u' '));
    EXPECT_GT(advance, 0);

    // A character the font lacks has no size and no advance.
    box.size = Size(5, 5);
    // The box was set to 5 x 5 and advance still holds the space's value, so the zeros below can
    // only come from this call. Without that reset a caller would lay out a missing character with
    // the previous letter's numbers.
    EXPECT_EQ(font->getGlyphBitmap(u'\uFFFF', width, height, box, advance), nullptr);
    EXPECT_EQ(box.size.width, 0.0f);
    EXPECT_EQ(box.size.height, 0.0f);
    EXPECT_EQ(advance, 0);
    font->release();
}

TEST_F(FontFreeTypeTest, KerningOfAPairSitsOnItsSecondLetter)
{
    FontFreeType* font = dejaVu(24);
    // Starts at -1 so that the 0 expected for an empty text must have been written by the call.
    int count = -1;
    EXPECT_EQ(font->getHorizontalKerning(u"", count), nullptr);
    EXPECT_EQ(count, 0);

    // The caller owns the array, which has one entry a letter. Entry i is the kerning between
    // letters i - 1 and i, so entry 0 has no left neighbour and stays 0; for AVA the rest are A-V
    // and V-A.
    const std::unique_ptr<int[]> kernings = font->getHorizontalKerning(u"AVA", count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(kernings[0], 0);
    EXPECT_EQ(kernings[1], font->getKerning(u'A', u'V'));
    EXPECT_EQ(kernings[2], font->getKerning(u'V', u'A'));
    EXPECT_EQ(font->getKerning(u'A', u'\uFFFF'), 0);
    font->release();
}

// Fonts keep the pairs they were asked for. Every pair of the printable letters (far more pairs
// than the font keeps) must still kern as FreeType says, the first time and when asked again.
TEST_F(FontFreeTypeTest, EveryPairKernsAsTheFaceSaysWhenAskedAgain)
{
    FontFreeType* font = dejaVu(24);
    const test::ReferenceFace reference(24);
    int kerned = 0;
    // The 94 letters from ! to ~ make 8,836 pairs a round. The second round asks for pairs whose
    // kept answers have meanwhile been displaced, so a stale answer for another pair would show up
    // here.
    for (int round = 0; round < 2; ++round)
        for (char16_t first = u'!'; first <= u'~'; ++first)
            for (char16_t second = u'!'; second <= u'~'; ++second)
            {
                const int expected = reference.kerning(first, second);
                ASSERT_EQ(font->getKerning(first, second), expected)
                    << "round " << round << ": " << char(first) << char(second);
                // Counts the pairs with real kerning. If the face had none, every comparison would
                // be 0 against 0 and prove nothing.
                kerned += expected != 0;
            }
    EXPECT_GT(kerned, 0) << "the face kerns no pair: the table shows nothing";
    font->release();
}

TEST_F(FontFreeTypeTest, BadFontFilesGiveNoFont)
{
    const std::string notAFont =
        test::writeTemporaryFile("not-a-font.ttf", "this is not a TrueType font");
    const std::string empty = test::writeTemporaryFile("empty.ttf", "");

    // Three ways to fail: no such file, a file with the wrong contents and a file with no bytes.
    for (const std::string& file : {std::string("/nonexistent/font.ttf"), notAFont, empty})
    {
        EXPECT_EQ(FontFreeType::create(file, 24, GlyphCollection::DYNAMIC, nullptr), nullptr)
            << file;
        // A failed create must not leave the file's data counted as in use, even when the file
        // itself could be read.
        EXPECT_EQ(FontFreeType::getFontDataUseCount(file), 0) << file;
    }
}

TEST_F(FontFreeTypeTest, FontFilesAreReadOncePerName)
{
    FontFreeType* small = dejaVu(12);
    FontFreeType* large = dejaVu(48);
    // Two sizes of one file share its data, which is counted by file name and not by size. The
    // count falls with each font released and reaches 0 with the last.
    EXPECT_EQ(FontFreeType::getFontDataUseCount(kDejaVuSans), 2);
    small->release();
    EXPECT_EQ(FontFreeType::getFontDataUseCount(kDejaVuSans), 1);
    large->release();
    EXPECT_EQ(FontFreeType::getFontDataUseCount(kDejaVuSans), 0);
}

TEST_F(FontFreeTypeTest, FontsWorkAgainAfterShutdown)
{
    FontFreeType* before = dejaVu(24);
    // Shutdown happens while a font is still alive, and twice in a row. The second call must do
    // nothing harmful, and releasing the font afterwards must still work.
    FontFreeType::shutdownFreeType();
    FontFreeType::shutdownFreeType();
    before->release();

    FontFreeType* after = dejaVu(24);
    ASSERT_NE(after, nullptr);
    long width = 0, height = 0;
    Rect box;
    int advance = 0;
    EXPECT_NE(after->getGlyphBitmap(u'A', width, height, box, advance), nullptr);
    after->release();
}

TEST_F(FontFreeTypeTest, OutlinedGlyphsCombineOutlineAndGlyphBytes)
{
    setContentScaleFactor(2.0f);
    FontFreeType* plain = dejaVu(12);
    FontFreeType* outlined = dejaVu(12, false, 1);
    // The outline is kept in pixels: 1 at scale 2 is 2.
    EXPECT_EQ(outlined->getOutlineSize(), 2.0f);

    long plainWidth = 0, plainHeight = 0, width = 0, height = 0;
    Rect plainBox, box;
    int plainAdvance = 0, advance = 0;
    ASSERT_NE(plain->getGlyphBitmap(u'O', plainWidth, plainHeight, plainBox, plainAdvance),
              nullptr);
    // An outlined bitmap has two bytes a pixel, outline coverage first and glyph coverage second.
    // width and height still count pixels, not bytes.
    const unsigned char* bitmap = outlined->getGlyphBitmap(u'O', width, height, box, advance);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(width, plainWidth);
    EXPECT_GT(height, plainHeight);
    EXPECT_EQ(box.size.width, width);
    EXPECT_EQ(box.size.height, height);
    EXPECT_EQ(box.origin.x, plainBox.origin.x);
    // The outline adds 2 pixels on each side, so the pen moves 4 further.
    EXPECT_EQ(advance, plainAdvance + 4);

    // The outline coverage reaches further out than the glyph's own: its first column is empty in
    // the glyph byte but not in the outline byte.
    bool outlineOnly = false;
    for (long row = 0; row < height; ++row)
    {
        // Points at the first pixel of the row; the factor 2 turns pixels into bytes.
        const unsigned char* pixel = bitmap + (row * width) * 2;
        outlineOnly |= pixel[0] > 0 && pixel[1] == 0;
    }
    EXPECT_TRUE(outlineOnly);
    plain->release();
    outlined->release();
    setContentScaleFactor(1.0f);
}

TEST_F(FontFreeTypeTest, GlyphsNearThePageEdgeAreClipped)
{
    FontFreeType* font = dejaVu(48);
    long width = 0, height = 0;
    Rect box;
    int advance = 0;
    const unsigned char* bitmap = font->getGlyphBitmap(u'W', width, height, box, advance);
    ASSERT_NE(bitmap, nullptr);

    const size_t pageBytes = FontAtlas::CacheTextureWidth * FontAtlas::CacheTextureHeight;
    // The 4096 extra zero bytes sit right behind the page, so a write past its end changes one of
    // them instead of corrupting other memory unnoticed.
    std::vector<unsigned char> page(pageBytes + 4096, 0);
    // Only 5 pixels remain to the right and below, fewer than a W of this size needs, so the glyph
    // has to be cut in both directions.
    font->renderGlyphAt(page.data(), FontAtlas::CacheTextureWidth - 5,
                        FontAtlas::CacheTextureHeight - 5, bitmap, width, height);
    for (size_t i = pageBytes; i < page.size(); ++i)
        ASSERT_EQ(page[i], 0) << "written past the page at " << i;
    font->release();
}

TEST(DistanceFieldTest, FieldSurroundsTheGlyphWithItsMargin)
{
    // A solid 30 x 30 block: deep inside saturates, the corners of the margin are outside.
    const std::vector<unsigned char> solid(30 * 30, 255);
    const std::vector<unsigned char> field =
        DistanceField::buildDistanceField(solid.data(), 30, 30);
    // 30 pixels plus the margin of 3 on both sides.
    const int side = 36;
    ASSERT_EQ(field.size(), size_t(side * side));
    // The centre lies about 15 pixels inside the block, far beyond the 8 or so at which 128 plus
    // 16 a pixel reaches 255.
    EXPECT_EQ(field[18 * side + 18], 255);
    EXPECT_LT(field[0], 128);
    // The same margin above as below, left as right.
    for (int i = 0; i < side; ++i)
    {
        // Rows 1 and 34 mirror each other in a field of 36, as do columns 1 and 34 on the next
        // line.
        EXPECT_EQ(field[1 * side + i], field[(side - 2) * side + i]) << i;
        EXPECT_EQ(field[i * side + 1], field[i * side + side - 2]) << i;
    }
    // The edge of the block is 128, one pixel in 16 more.
    EXPECT_NEAR(field[18 * side + 3], 128 + 8, 2);
    EXPECT_NEAR(field[18 * side + 4], 128 + 24, 2);

    // Far from a small dot the field is 0.
    std::vector<unsigned char> dot(20 * 20, 0);
    // Sets a 2 x 2 dot in the top left corner of a picture 20 pixels wide.
    dot[0] = dot[1] = dot[20] = dot[21] = 255;
    const std::vector<unsigned char> far = DistanceField::buildDistanceField(dot.data(), 20, 20);
    // The last pixel of the 26 x 26 field. At 16 a pixel, 128 is used up 8 pixels outside the
    // edge, and this corner is much further away, so the value must stop at 0 and not wrap round.
    EXPECT_EQ(far[25 * 26 + 25], 0);
}

TEST(DistanceFieldTest, EdgeDistanceFollowsCoverage)
{
    // Along one axis the distance is 0.5 minus the coverage, here 0.5 - 0.25. Half coverage puts
    // the edge through the pixel's centre, in the diagonal direction too.
    EXPECT_DOUBLE_EQ(DistanceField::estimateEdgeDistance(0, 1, 0.25), 0.25);
    EXPECT_DOUBLE_EQ(DistanceField::estimateEdgeDistance(1, 0, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(DistanceField::estimateEdgeDistance(1, 1, 0.5), 0.0);
    // For other diagonal cases only the sign is checked: positive when the pixel is mostly
    // uncovered, negative when it is mostly covered.
    EXPECT_GT(DistanceField::estimateEdgeDistance(1, 1, 0.1), 0.0);
    EXPECT_LT(DistanceField::estimateEdgeDistance(1, 1, 0.9), 0.0);
}

} // namespace
} // namespace kite
