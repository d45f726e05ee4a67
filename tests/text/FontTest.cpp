/*
 * Tests the parts of a font and its atlas that need no font file: which characters a glyph
 * collection offers, who owns a custom list, and how letter definitions are stored and looked up.
 * A minimal font that renders nothing stands behind every case. Character lists are compared as
 * UTF-16 units, so counts and positions mean characters and not bytes.
 */
#include "kite/runtime/StringUtils.h"
#include "kite/text/Font.h"
#include "kite/text/FontAtlas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kite {
namespace {

// The least font: the glyph collection is what is under test.
class PlainFont : public Font
{
public:
    FontAtlas* createFontAtlas() override { return nullptr; }
    std::unique_ptr<int[]> getHorizontalKerning(const std::u16string&, int&) const override
    {
        return nullptr;
    }
};

std::u16string unitsOf(const char* utf8)
{
    std::u16string units;
    EXPECT_TRUE(StringUtils::UTF8ToUTF16(utf8, units));
    return units;
}

TEST(FontTest, FixedCollectionsOfferTheirCharactersInOrder)
{
    PlainFont font;
    EXPECT_EQ(font.getGlyphCollection(), GlyphCollection::ASCII);
    const std::u16string ascii = unitsOf(font.getGlyphCharacters());
    // The 94 characters from ! to ~, the 94 from U+00A1 to U+00FE and the closing space add up to
    // 189.
    ASSERT_EQ(ascii.size(), 189u);
    // The quote comes before the exclamation mark, so the list is not in strict code order.
    EXPECT_EQ(ascii.substr(0, 3), u"\"!#");
    EXPECT_EQ(ascii.back(), u' ');
    EXPECT_NE(ascii.find(u'\u00AD'), std::u16string::npos);
    EXPECT_EQ(ascii.find(u'\u00A0'), std::u16string::npos);
    EXPECT_EQ(ascii.find(u'\u00FF'), std::u16string::npos);

    // The second argument matters only for a custom collection.
    font.setGlyphCollection(GlyphCollection::NEHE, "ignored");
    const std::u16string nehe = unitsOf(font.getGlyphCharacters());
    ASSERT_EQ(nehe.size(), 95u);
    EXPECT_EQ(nehe.front(), u'!');
    EXPECT_EQ(nehe[93], u'~');
    EXPECT_EQ(nehe.back(), u' ');

    font.setGlyphCollection(GlyphCollection::DYNAMIC);
    // Null means there is no fixed list to render ahead; a custom collection given no text answers
    // the same.
    EXPECT_EQ(font.getGlyphCharacters(), nullptr);
    font.setGlyphCollection(GlyphCollection::CUSTOM, nullptr);
    EXPECT_EQ(font.getGlyphCharacters(), nullptr);
}

TEST(FontTest, CustomGlyphsAreTheFontsOwnCopy)
{
    PlainFont font;
    char caller[] = "abc\xC3\xA9";
    font.setGlyphCollection(GlyphCollection::CUSTOM, caller);
    // Overwrites the caller's buffer. A font that had kept the pointer would now offer z three
    // times.
    std::memset(caller, 'z', 3);
    EXPECT_STREQ(font.getGlyphCharacters(), "abc\xC3\xA9");

    font.setGlyphCollection(GlyphCollection::ASCII, "xyz");
    EXPECT_EQ(font.getGlyphCollection(), GlyphCollection::ASCII);
    EXPECT_EQ(unitsOf(font.getGlyphCharacters()).size(), 189u);
}

TEST(FontTest, AbsentLetterIsMarkedNotValid)
{
    auto* font = new PlainFont();
    auto* atlas = new FontAtlas(*font);
    // The test gives up its own reference here, so the font has to live on through the atlas.
    font->release();
    EXPECT_EQ(atlas->getFont(), font);
    EXPECT_EQ(atlas->getCommonLineHeight(), 0.0f);
    EXPECT_FALSE(atlas->addLettersToAtlas(u"abc"));

    LetterDefinition letter;
    letter.valid = true;
    letter.xAdvance = 9;
    // A failed lookup clears valid and leaves the other fields as they were, here the advance of
    // 9, so callers must test the result before using them.
    EXPECT_FALSE(atlas->getLetterDefinition(u'a', letter));
    EXPECT_FALSE(letter.valid);
    EXPECT_EQ(letter.xAdvance, 9);

    LetterDefinition stored;
    stored.charCode = u'a';
    stored.valid = true;
    stored.xAdvance = 5;
    atlas->addLetterDefinition(stored);
    stored.xAdvance = 7;
    // Adding a definition for the same character replaces the first, so the advance becomes 7.
    atlas->addLetterDefinition(stored);
    ASSERT_TRUE(atlas->getLetterDefinition(u'a', letter));
    EXPECT_EQ(letter.xAdvance, 7);
    atlas->release();
}

} // namespace
} // namespace kite
