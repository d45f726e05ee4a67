/*
 * Builds glyph atlases from a real font face and checks what ends up in them: letter metrics, page
 * count, pixel format and texture uploads. Every case gets its atlas from one helper that creates
 * the font and asks it for the atlas, then reads letters back through getLetterDefinition. In a
 * dynamic collection letters must be added before they are looked up, while a fixed one has them
 * from creation. The atlas belongs to the test, which releases it at the end.
 */
#include "kite/render/Texture2D.h"
#include "kite/runtime/StringUtils.h"
#include "kite/text/FontAtlas.h"
#include "kite/text/FontFreeType.h"
#include "tests/text/ReferenceFace.h"
#include "tests/text/TextFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace kite {
namespace {

using test::kDejaVuSans;

class FontAtlasTest : public test::TextFixture
{
protected:
    // Returns null when the font cannot be made. The caller gets only the atlas and reaches the
    // font through getFont().
    static FontAtlas* atlasOf(int size, GlyphCollection glyphs = GlyphCollection::DYNAMIC,
                              bool distanceField = false, int outline = 0)
    {
        FontFreeType* font =
            FontFreeType::create(kDejaVuSans, size, glyphs, nullptr, distanceField, outline);
        return font ? font->createFontAtlas() : nullptr;
    }
};

TEST_F(FontAtlasTest, OneDefinitionPerDistinctLetterWithFreeTypesAdvances)
{
    FontAtlas* atlas = atlasOf(24);
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->getTextures().size(), 1u);
    EXPECT_EQ(atlas->getTexture(0)->getPixelFormat(), Texture2D::PixelFormat::A8);
    EXPECT_EQ(atlas->getCommonLineHeight(),
              static_cast<FontFreeType*>(atlas->getFont())->getFontLineHeight());

    const std::u16string text = u"Hello, kite world";
    // Read after the atlas exists, so uploads made while creating it do not count. All letters of
    // the text must then go up together, in one upload.
    const uint64_t before = uploads();
    ASSERT_TRUE(atlas->addLettersToAtlas(text));
    EXPECT_EQ(uploads(), before + 1);

    // The 17 characters hold 12 distinct ones, as l, o, e and the space repeat.
    std::set<char16_t> distinct(text.begin(), text.end());
    const test::ReferenceFace reference(24);
    for (char16_t c : distinct)
    {
        LetterDefinition letter;
        ASSERT_TRUE(atlas->getLetterDefinition(c, letter)) << char(c);
        EXPECT_TRUE(letter.valid);
        EXPECT_EQ(letter.charCode, c);
        EXPECT_EQ(letter.xAdvance, reference.advance(c)) << char(c);
        EXPECT_EQ(letter.textureId, 0);
    }
    LetterDefinition space;
    atlas->getLetterDefinition(u' ', space);
    EXPECT_EQ(space.width, 0.0f);
    EXPECT_GT(space.xAdvance, 0);

    // Everything is there already: nothing is rendered or uploaded.
    EXPECT_TRUE(atlas->addLettersToAtlas(text));
    // Made only of letters the first text already brought in.
    EXPECT_TRUE(atlas->addLettersToAtlas(u"lol"));
    EXPECT_EQ(uploads(), before + 1);

    LetterDefinition missing;
    EXPECT_TRUE(atlas->addLettersToAtlas(u"\uFFFF"));
    // The lookup succeeds because an entry is stored even for a character the font lacks. Only its
    // valid flag tells it apart from a drawable letter, so the return value alone is not enough.
    ASSERT_TRUE(atlas->getLetterDefinition(u'\uFFFF', missing));
    EXPECT_FALSE(missing.valid);
    atlas->release();
}

TEST_F(FontAtlasTest, FixedCollectionsAreRenderedWhenTheAtlasIsMade)
{
    FontAtlas* atlas = atlasOf(12, GlyphCollection::NEHE);
    // The glyphs were rendered inside atlasOf, so the count taken here must not move.
    const uint64_t before = uploads();
    EXPECT_TRUE(atlas->addLettersToAtlas(u"AZaz09~"));
    EXPECT_EQ(uploads(), before);
    atlas->release();
}

TEST_F(FontAtlasTest, FullPagesStartNewPages)
{
    FontAtlas* atlas = atlasOf(96, GlyphCollection::ASCII);
    ASSERT_GT(atlas->getTextures().size(), 1u);
    const float lineHeight = atlas->getCommonLineHeight();
    std::u16string letters;
    ASSERT_TRUE(StringUtils::UTF8ToUTF16(Font::asciiGlyphs(), letters));
    std::set<int> pages;
    for (char16_t c : letters)
    {
        LetterDefinition letter;
        ASSERT_TRUE(atlas->getLetterDefinition(c, letter));
        pages.insert(letter.textureId);
        // u and v are compared with the page size in pixels, so they are not 0 to 1 coordinates at
        // this point.
        EXPECT_LE(letter.u + letter.width, FontAtlas::CacheTextureWidth) << char(c);
        // Uses the line height rather than the letter's own height: the whole row must fit on the
        // page.
        EXPECT_LT(letter.v + lineHeight, FontAtlas::CacheTextureHeight) << char(c);
        EXPECT_NE(atlas->getTexture(letter.textureId), nullptr);
    }
    // Each page must hold at least one letter, so no empty page may be left behind.
    EXPECT_EQ(pages.size(), atlas->getTextures().size());
    atlas->release();
}

TEST_F(FontAtlasTest, DistanceFieldAndOutlineShapeTheLetters)
{
    // A distance-field letter is its glyph box with the 3-pixel margin on every side.
    FontAtlas* field = atlasOf(24, GlyphCollection::DYNAMIC, true);
    auto* font = static_cast<FontFreeType*>(field->getFont());
    long width = 0, height = 0;
    Rect box;
    int advance = 0;
    // The font reports the bare glyph box; the margin appears only in the atlas's letter, which
    // makes the two comparable.
    ASSERT_NE(font->getGlyphBitmap(u'H', width, height, box, advance), nullptr);
    field->addLettersToAtlas(u"H");
    LetterDefinition letter;
    field->getLetterDefinition(u'H', letter);
    EXPECT_EQ(letter.width, box.size.width + 6);
    EXPECT_EQ(letter.height, box.size.height + 6);
    EXPECT_EQ(letter.offsetX, box.origin.x + 3);
    // origin.y is negative above the baseline, so adding it to the ascender gives the distance
    // from the line top to the glyph. The margin raises that by 3.
    EXPECT_EQ(letter.offsetY, font->getAscender() + box.origin.y - 3);
    field->release();

    // Outline 1 at content scale 2: two pixels a side, in a two-byte page.
    setContentScaleFactor(2.0f);
    FontAtlas* scaled = atlasOf(12);
    FontAtlas* outlined = atlasOf(12, GlyphCollection::DYNAMIC, false, 1);
    // Two pixels above the line and two below make the 4.
    EXPECT_EQ(outlined->getCommonLineHeight(), scaled->getCommonLineHeight() + 4);
    EXPECT_EQ(outlined->getTexture(0)->getPixelFormat(), Texture2D::PixelFormat::AI88);
    EXPECT_TRUE(outlined->addLettersToAtlas(u"Ok"));
    scaled->release();
    outlined->release();
}

} // namespace
} // namespace kite
