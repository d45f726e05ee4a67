/*
 * Checks the glyph metrics, kerning and textures that come out of bitmap fonts, both font
 * description files and character maps cut into equal cells. A test writes an image and, where
 * needed, a description naming it to the temporary folder, creates a font from the path, builds an
 * atlas and looks up letters by character code. Tests that use a content scale set it before
 * creating the font, because pixel measures are turned into points with it. Atlases built directly
 * from a font are released by the test.
 */
#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/text/FontAtlas.h"
#include "kite/text/FontCharMap.h"
#include "kite/text/FontFNT.h"
#include "kite/text/Label.h"
#include "tests/support/TemporaryPath.h"
#include "tests/text/TextFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite {
namespace {

// A printf format whose one %s takes the image name, so a literal percent sign added here would
// have to be doubled.
const char* const kTextFont =
    "info face=\"Test\" size=32 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"%s\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=20 height=24 xoffset=-1 yoffset=4 xadvance=19 page=0 chnl=15\n"
    "char id=86 x=20 y=2 width=21 height=25 xoffset=0 yoffset=-3 xadvance=-2 page=0 chnl=15\n"
    "kerning first=65 second=86 amount=-2\n";

void put16(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>(value >> shift);
}
// The size is taken from the payload as it stands, so a payload must be complete before it is
// passed in.
void putBlock(std::string& out, int type, const std::string& payload)
{
    out += static_cast<char>(type);
    put32(out, static_cast<uint32_t>(payload.size()));
    out += payload;
}

// The binary form of kTextFont.
std::string binaryFont(const std::string& image)
{
    std::string out = "BMF\3";
    std::string common;
    for (int value : {32, 26, 64, 32, 1})
        put16(common, value);
    common += std::string(5, '\0');
    putBlock(out, 2, common);
    // Appending the character '\0' adds the zero that ends the name; appending the literal "\0"
    // would add nothing.
    putBlock(out, 3, image + '\0');
    std::string chars;
    for (const auto& c : {std::vector<int>{65, 0, 0, 20, 24, -1, 4, 19},
                          std::vector<int>{86, 20, 2, 21, 25, 0, -3, -2}})
    {
        put32(chars, static_cast<uint32_t>(c[0]));
        for (size_t i = 1; i < c.size(); ++i)
            put16(chars, c[i]);
        // Page 0 and channel 15, written in octal as \17. The length of 2 keeps the leading zero
        // byte from ending the string, and brings the record to 20 bytes.
        chars += std::string("\0\17", 2);
    }
    putBlock(out, 4, chars);
    std::string kerning;
    put32(kerning, 65);
    put32(kerning, 86);
    put16(kerning, -2);
    putBlock(out, 5, kerning);
    return out;
}

class BitmapFontAtlasTest : public test::TextFixture
{
protected:
    static std::string write(const std::string& name, const std::string& content)
    {
        return test::writeTemporaryFile(name, content);
    }
    // A width x height PNG in the test folder; returns its file name within that folder.
    static std::string writeImage(const std::string& name, int width, int height)
    {
        // Four bytes per pixel, all 255. The cast comes first so that the whole product is
        // computed as size_t.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
        Image* image = new Image();
        image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8,
                               false);
        const std::string path = test::temporaryPath(name);
        image->saveToFile(path, false);
        image->release();
        // Fonts name their image relative to their own folder, so the bare file name is what goes
        // into a description.
        return path.substr(path.find_last_of('/') + 1);
    }
    static std::string textFont(const std::string& image)
    {
        char text[1024];
        std::snprintf(text, sizeof(text), kTextFont, image.c_str());
        return text;
    }
};

void expectSameLetters(FontAtlas* a, FontAtlas* b, const std::u16string& codes)
{
    for (char16_t c : codes)
    {
        LetterDefinition x, y;
        ASSERT_TRUE(a->getLetterDefinition(c, x));
        ASSERT_TRUE(b->getLetterDefinition(c, y));
        EXPECT_EQ(x.u, y.u);
        EXPECT_EQ(x.v, y.v);
        EXPECT_EQ(x.width, y.width);
        EXPECT_EQ(x.height, y.height);
        EXPECT_EQ(x.offsetX, y.offsetX);
        EXPECT_EQ(x.offsetY, y.offsetY);
        EXPECT_EQ(x.xAdvance, y.xAdvance);
        EXPECT_EQ(x.textureId, y.textureId);
        EXPECT_EQ(x.valid, y.valid);
    }
}

TEST_F(BitmapFontAtlasTest, TextAndBinaryFntGiveIdenticalAtlases)
{
    const std::string image = writeImage("fnt.png", 64, 32);
    FontFNT* textFnt = FontFNT::create(write("atlas.fnt", textFont(image)));
    FontFNT* binaryFnt = FontFNT::create(write("atlas-binary.fnt", binaryFont(image)));
    ASSERT_NE(textFnt, nullptr);
    ASSERT_NE(binaryFnt, nullptr);
    FontAtlas* a = textFnt->createFontAtlas();
    FontAtlas* b = binaryFnt->createFontAtlas();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    expectSameLetters(a, b, u"AV");
    EXPECT_EQ(a->getCommonLineHeight(), 32.0f);
    EXPECT_EQ(a->getCommonLineHeight(), b->getCommonLineHeight());
    // Both descriptions name the same image, so both atlases must share one texture object. The
    // check for null that follows keeps two missing textures from passing as equal.
    EXPECT_EQ(a->getTexture(0), b->getTexture(0));
    EXPECT_NE(a->getTexture(0), nullptr);
    EXPECT_FALSE(a->addLettersToAtlas(u"Z"));

    LetterDefinition v;
    a->getLetterDefinition(u'V', v);
    EXPECT_EQ(v.offsetY, -3.0f);
    EXPECT_EQ(v.xAdvance, -2);

    int count = 0;
    const std::unique_ptr<int[]> kernings = textFnt->getHorizontalKerning(u"AV", count);
    // There is one entry per character, holding the adjustment towards the next one: -2 between A
    // and V, and 0 for V, which has no successor.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(kernings[0], -2);
    EXPECT_EQ(kernings[1], 0);
    EXPECT_EQ(textFnt->getHorizontalKerning(u"", count), nullptr);
    a->release();
    b->release();
}

TEST_F(BitmapFontAtlasTest, ImageOffsetIsInPixels)
{
    const std::string image = writeImage("offset.png", 64, 32);
    const std::string file = write("offset.fnt", textFont(image));
    setContentScaleFactor(2.0f);
    FontAtlas* plain = FontFNT::create(file)->createFontAtlas();
    FontAtlas* shifted = FontFNT::create(file, Vec2(4, 6))->createFontAtlas();
    LetterDefinition a, b;
    plain->getLetterDefinition(u'V', a);
    shifted->getLetterDefinition(u'V', b);
    // At scale 2 the glyph's x of 20 pixels becomes 10 points and its width of 21 becomes 10.5.
    // The offset of (4, 6) is halved in the same way, moving the glyph by 2 and 3 points.
    EXPECT_EQ(a.u, 10.0f);
    EXPECT_EQ(b.u, a.u + 2);
    EXPECT_EQ(b.v, a.v + 3);
    EXPECT_EQ(b.width, 10.5f);
    plain->release();
    shifted->release();
}

TEST_F(BitmapFontAtlasTest, FontsWithoutImageOrCharactersGiveNothing)
{
    EXPECT_EQ(FontFNT::create(write("noimage.fnt", textFont("missing.png"))), nullptr);
    EXPECT_EQ(FontFNT::create("/nonexistent/font.fnt"), nullptr);

    const std::string image = writeImage("empty-font.png", 8, 8);
    std::string header = "BMF\3";
    putBlock(header, 3, image + '\0');
    FontFNT* empty = FontFNT::create(write("empty-font.fnt", header));
    // The font itself is created, since its image exists and its file parses; it is the atlas that
    // cannot be built without characters.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->createFontAtlas(), nullptr);

    EXPECT_EQ(FontCharMap::create("/nonexistent/map.png", 16, 16, 32), nullptr);
    // The cast selects the texture overload. Here too a font object comes back, and the refusal
    // shows up when the atlas is built, unlike the missing image file above.
    EXPECT_EQ(FontCharMap::create(static_cast<Texture2D*>(nullptr), 16, 16, 32)->createFontAtlas(),
              nullptr);
}

TEST_F(BitmapFontAtlasTest, CharacterMapCellsRunRowByRow)
{
    const std::string image = writeImage("charmap.png", 256, 64);
    FontCharMap* font = FontCharMap::create(test::temporaryPath("charmap.png"), 16, 32, 32);
    ASSERT_NE(font, nullptr);
    FontAtlas* atlas = font->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getCommonLineHeight(), 32.0f);
    LetterDefinition letter;
    // The image holds 256 / 16 = 16 columns and 64 / 32 = 2 rows, so 32 cells cover codes 32 to 63
    // and 64 is the first one outside. Code 48 is 16 cells in, which puts it at the start of the
    // second row.
    for (char16_t code = 32; code <= 63; ++code)
        EXPECT_TRUE(atlas->getLetterDefinition(code, letter)) << int(code);
    EXPECT_FALSE(atlas->getLetterDefinition(64, letter));
    atlas->getLetterDefinition(48, letter);
    EXPECT_EQ(letter.u, 0.0f);
    EXPECT_EQ(letter.v, 32.0f);
    EXPECT_EQ(letter.xAdvance, 16);

    int count = 0;
    const std::unique_ptr<int[]> kernings = font->getHorizontalKerning(u"ab", count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(kernings[0] | kernings[1], 0);
    atlas->release();

    // A zero cell size builds nothing.
    EXPECT_EQ(FontCharMap::create(test::temporaryPath("charmap.png"), 0, 32, 32)->createFontAtlas(),
              nullptr);
}

TEST_F(BitmapFontAtlasTest, CharacterMapPlistSizesAreInPixels)
{
    const std::string image = writeImage("plistmap.png", 256, 64);
    ValueMap map;
    map["textureFilename"] = Value(image);
    map["itemWidth"] = Value(32);
    map["itemHeight"] = Value(64);
    map["firstChar"] = Value(48);
    const std::string plist = test::temporaryPath("charmap.plist");
    ASSERT_TRUE(FileUtils::getInstance()->writeToFile(map, plist));

    setContentScaleFactor(2.0f);
    FontAtlas* atlas = FontCharMap::create(plist)->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    LetterDefinition letter;
    // Code 49 is the second cell when the map starts at 48. Its 32 pixels are 16 points at scale
    // 2, which gives both its width and its u, while the advance stays at 32, in pixels.
    ASSERT_TRUE(atlas->getLetterDefinition(49, letter));
    EXPECT_EQ(letter.width, 16.0f);
    EXPECT_EQ(letter.u, 16.0f);
    EXPECT_EQ(letter.xAdvance, 32);
    atlas->release();
}

// At each scale the map is drawn for that scale (cells of 10 x 16 points, so 20 x 32 pixels at
// scale 2): the plist gives its cells in the image's pixels, the image form in points, and the
// text comes out the same size in points either way.
TEST_F(BitmapFontAtlasTest, CharacterMapTextsKeepTheirSizeInPointsAtEveryContentScale)
{
    for (int scale : {1, 2})
    {
        setContentScaleFactor(static_cast<float>(scale));
        // Names that differ by scale keep the second pass from picking up an image or plist made
        // for the first.
        const std::string tag = std::to_string(scale);
        const std::string image = writeImage("abc" + tag + ".png", 30 * scale, 16 * scale);
        ValueMap map;
        map["textureFilename"] = Value(image);
        map["itemWidth"] = Value(10 * scale);
        map["itemHeight"] = Value(16 * scale);
        map["firstChar"] = Value(97);
        const std::string plist = test::temporaryPath("abc" + tag + ".plist");
        ASSERT_TRUE(FileUtils::getInstance()->writeToFile(map, plist));

        Label* fromPlist = Label::createWithCharMap(plist);
        const std::string imagePath = plist.substr(0, plist.find_last_of('/') + 1) + image;
        Label* fromImage = Label::createWithCharMap(imagePath, 10, 16, 97);
        ASSERT_NE(fromPlist, nullptr);
        ASSERT_NE(fromImage, nullptr);
        for (Label* label : {fromPlist, fromImage})
        {
            label->setString("abc");
            // Three cells of 10 points make 30 by 16. At scale 2 the plist's cells of 20 by 32
            // pixels come to the same.
            EXPECT_EQ(label->getContentSize(), Size(30, 16)) << "scale " << scale;
        }
    }
}

} // namespace
} // namespace kite
