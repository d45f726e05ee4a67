/*
 * Checks how bitmap font descriptions are parsed from their text and binary forms, and how the
 * parsed ones are cached by file. The tests build a description in memory, as a string or as
 * chained binary blocks, write it to a temporary file and pass the path to the parser or the
 * cache, then read back heights, glyph records, kerning and the atlas path. Parsed objects are
 * reference counted and may be held by the cache, the autorelease pool and a test at once, which
 * the cache test depends on.
 */
#include "kite/platform/FileUtils.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/text/BMFontConfiguration.h"
#include "kite/text/BMFontConfigurationCache.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kite {
namespace {

// One small font: "A" and "V" with a kerning pair, negative offsets and advance, padding 1,2,3,4.
const char* const kTextFont =
    "info face=\"Test\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
    "aa=1 padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=2\n"
    "char id=65   x=0     y=0     width=20    height=24    xoffset=-1    yoffset=4     "
    "xadvance=19    page=0  chnl=15\n"
    "char id=86   x=20    y=2     width=21    height=25    xoffset=0     yoffset=-3    "
    "xadvance=-2    page=0  chnl=15\n"
    "kernings count=1\n"
    "kerning first=65  second=86  amount=-2\n";

// Builds a binary font as a four-byte header followed by blocks in the order they are added. It
// checks neither type, order nor payload, which lets tests compose unknown blocks and fonts that
// lack some parts.
class BinaryFont
{
public:
    BinaryFont() { _bytes = {'B', 'M', 'F', 3}; }

    // Writes the type in one byte and the payload size in four, low byte first, so a single
    // character record gets the size bytes 20, 0, 0, 0. Returning the builder allows chaining on a
    // temporary, provided the chain ends within the same expression.
    BinaryFont& block(uint8_t type, const std::vector<uint8_t>& payload)
    {
        _bytes.push_back(type);
        put32(_bytes, static_cast<uint32_t>(payload.size()));
        _bytes.insert(_bytes.end(), payload.begin(), payload.end());
        return *this;
    }
    std::vector<uint8_t> bytes() const { return _bytes; }

    // Keeps the low 16 bits, low byte first. Negative values come out in two's complement: -2
    // becomes 0xFE, 0xFF, and a reader must take the pair as signed to get -2 back.
    static void put16(std::vector<uint8_t>& out, int value)
    {
        out.push_back(static_cast<uint8_t>(value & 0xFF));
        out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    static void put32(std::vector<uint8_t>& out, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<uint8_t>(value >> shift));
    }
    // Makes a 20-byte record: four bytes of id, seven values of two bytes, then the page and
    // channel, fixed to the 0 and 15 used in kTextFont. Records have no separator, so several can
    // be joined into one payload.
    static std::vector<uint8_t> character(uint32_t id, int x, int y, int w, int h, int xOffset,
                                          int yOffset, int xAdvance)
    {
        std::vector<uint8_t> record;
        put32(record, id);
        for (int value : {x, y, w, h, xOffset, yOffset, xAdvance})
            put16(record, value);
        record.push_back(0);
        record.push_back(15);
        return record;
    }
    static std::vector<uint8_t> kerning(uint32_t first, uint32_t second, int amount)
    {
        std::vector<uint8_t> record;
        put32(record, first);
        put32(record, second);
        put16(record, amount);
        return record;
    }

    // The same font as kTextFont.
    static std::vector<uint8_t> sameFont()
    {
        std::vector<uint8_t> info = {32, 0, 0, 0, 100, 0, 1, 1, 2, 3, 4, 1, 1, 0};
        for (char c : std::string("Test"))
            info.push_back(static_cast<uint8_t>(c));
        info.push_back(0);
        std::vector<uint8_t> common;
        // These are the numbers of the common line in kTextFont. The two forms are compared after
        // parsing, so a change to one must be made in the other too.
        for (int value : {32, 26, 256, 256, 1})
            put16(common, value);
        common.insert(common.end(), {0, 0, 0, 0, 0});
        std::vector<uint8_t> chars = character(65, 0, 0, 20, 24, -1, 4, 19);
        const std::vector<uint8_t> v = character(86, 20, 2, 21, 25, 0, -3, -2);
        chars.insert(chars.end(), v.begin(), v.end());
        return BinaryFont()
            .block(1, info)
            .block(2, common)
            .block(3, pageNames({"font.png"}))
            .block(4, chars)
            .block(5, kerning(65, 86, -2))
            .bytes();
    }

    static std::vector<uint8_t> pageNames(const std::vector<std::string>& names)
    {
        std::vector<uint8_t> payload;
        for (const std::string& name : names)
        {
            payload.insert(payload.end(), name.begin(), name.end());
            payload.push_back(0);
        }
        return payload;
    }

private:
    std::vector<uint8_t> _bytes;
};

class BMFontConfigurationTest : public ::testing::Test
{
protected:
    // Drops what the cache and the pool still hold, so that an entry made by one test is not
    // handed to a later one asking for the same path.
    void TearDown() override
    {
        BMFontConfigurationCache::purge();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    static std::string write(const std::string& name, const std::string& content)
    {
        return test::writeTemporaryFile(name, content);
    }
    static std::string write(const std::string& name, const std::vector<uint8_t>& content)
    {
        return write(name, std::string(content.begin(), content.end()));
    }
    // Keeps the trailing slash: "/a/b.fnt" gives "/a/". A path without a slash gives an empty
    // string, because npos + 1 wraps to 0.
    static std::string folderOf(const std::string& path)
    {
        return path.substr(0, path.find_last_of('/') + 1);
    }
};

// A failed ASSERT ends this helper but not the test that called it. It keeps the null dereferences
// and the indexed loop from running on unequal data, while the caller goes on with its own checks.
void expectSameConfiguration(const BMFontConfiguration& a, const BMFontConfiguration& b)
{
    EXPECT_EQ(a.getCommonHeight(), b.getCommonHeight());
    EXPECT_EQ(a.getAtlasName(), b.getAtlasName());
    EXPECT_EQ(a.getPadding().left, b.getPadding().left);
    EXPECT_EQ(a.getPadding().top, b.getPadding().top);
    EXPECT_EQ(a.getPadding().right, b.getPadding().right);
    EXPECT_EQ(a.getPadding().bottom, b.getPadding().bottom);
    ASSERT_NE(a.getCharacterSet(), nullptr);
    ASSERT_NE(b.getCharacterSet(), nullptr);
    EXPECT_EQ(*a.getCharacterSet(), *b.getCharacterSet());
    EXPECT_EQ(a.getKerningDictionary(), b.getKerningDictionary());
    ASSERT_EQ(a.getFontDefDictionary().size(), b.getFontDefDictionary().size());
    for (size_t i = 0; i < a.getFontDefDictionary().size(); ++i)
    {
        const BMFontCharacter& x = a.getFontDefDictionary()[i];
        const BMFontCharacter& y = b.getFontDefDictionary()[i];
        EXPECT_EQ(x.charId, y.charId);
        EXPECT_TRUE(x.rect.equals(y.rect)) << x.charId;
        EXPECT_EQ(x.xOffset, y.xOffset);
        EXPECT_EQ(x.yOffset, y.yOffset);
        EXPECT_EQ(x.xAdvance, y.xAdvance);
    }
}

TEST_F(BMFontConfigurationTest, TextAndBinaryFormsParseAlike)
{
    const std::string textFile = write("same.fnt", std::string(kTextFont));
    const std::string binaryFile = write("same-binary.fnt", BinaryFont::sameFont());
    BMFontConfiguration* text = BMFontConfiguration::create(textFile);
    BMFontConfiguration* binary = BMFontConfiguration::create(binaryFile);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(binary, nullptr);
    expectSameConfiguration(*text, *binary);

    EXPECT_EQ(text->getCommonHeight(), 32);
    EXPECT_EQ(text->getAtlasName(), folderOf(textFile) + "font.png");
    EXPECT_EQ(text->getPadding().top, 1);
    EXPECT_EQ(text->getPadding().left, 4);
    ASSERT_EQ(text->getFontDefDictionary().size(), 2u);
    const BMFontCharacter& v = text->getFontDefDictionary()[1];
    EXPECT_EQ(v.charId, 86u);
    EXPECT_TRUE(v.rect.equals(Rect(20, 2, 21, 25)));
    EXPECT_EQ(v.yOffset, -3);
    EXPECT_EQ(v.xAdvance, -2);
    EXPECT_EQ(text->getFontDefDictionary()[0].xOffset, -1);
    // The first id fills the upper 16 bits of the key and the second the lower: 65 * 65536 + 86 =
    // 4259926.
    EXPECT_EQ(text->getKerningDictionary().at((65u << 16) | 86u), -2);
}

TEST_F(BMFontConfigurationTest, TextLinesRules)
{
    // The last line without "\n" is not read.
    std::string unterminated = kTextFont;
    // Removes the newline that ends the kerning line. That line holds the font's one pair, so
    // skipping it leaves the kerning map empty.
    unterminated.pop_back();
    BMFontConfiguration* cut = BMFontConfiguration::create(write("cut.fnt", unterminated));
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->getKerningDictionary().empty());

    // The last page line wins.
    BMFontConfiguration* pages = BMFontConfiguration::create(
        write("pages.fnt", std::string(kTextFont) + "page id=1 file=\"second.png\"\n"));
    EXPECT_EQ(pages->getAtlasName().substr(pages->getAtlasName().size() - 10), "second.png");

    // A character line missing a key is no character; an overlong line is cut, not overrun.
    const std::string longLine =
        "char id=66 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7"
        + std::string(2000, ' ') + "page=0\n";
    const std::string junk = "common lineHeight=" + std::string(3000, '9') + "\n";
    BMFontConfiguration* odd = BMFontConfiguration::create(
        write("odd.fnt",
              "char id=67 x=1 y=2 height=4 xoffset=5 yoffset=6 xadvance=7\n" + longLine + junk));
    ASSERT_NE(odd, nullptr);
    // The line for 67 has no width and is dropped. The line for 66 has its id, position, size,
    // offsets and advance ahead of the 2000 spaces, so it still counts after being cut, which
    // leaves one character.
    ASSERT_EQ(odd->getFontDefDictionary().size(), 1u);
    EXPECT_EQ(odd->getFontDefDictionary()[0].charId, 66u);
    EXPECT_EQ(odd->getFontDefDictionary()[0].xAdvance, 7);
}

TEST_F(BMFontConfigurationTest, BinaryBlockRules)
{
    // The first name of the pages block is used; one 10-byte kerning block is one pair;
    // unknown blocks are skipped by their size.
    const std::vector<uint8_t> bytes =
        BinaryFont()
            .block(3, BinaryFont::pageNames({"first.png", "second.png"}))
            .block(9, {1, 2, 3})
            .block(5, BinaryFont::kerning(65, 0x10056, 3))
            .bytes();
    BMFontConfiguration* config = BMFontConfiguration::create(write("blocks.fnt", bytes));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getAtlasName().substr(config->getAtlasName().size() - 9), "first.png");
    ASSERT_EQ(config->getKerningDictionary().size(), 1u);
    EXPECT_EQ(config->getKerningDictionary().at((65u << 16) | 0x56u), 3);

    // Only the header: a configuration without characters.
    BMFontConfiguration* bare =
        BMFontConfiguration::create(write("bare.fnt", BinaryFont().bytes()));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->getFontDefDictionary().empty());
    EXPECT_EQ(bare->getCommonHeight(), 0);
}

TEST_F(BMFontConfigurationTest, BadFilesGiveNoConfiguration)
{
    std::vector<uint8_t> truncated = BinaryFont::sameFont();
    // The last block is the kerning one, whose size field still says 10 while six bytes of its
    // payload remain.
    truncated.resize(truncated.size() - 4);
    // The explicit length of 12 is needed because the text starts with a zero byte; without it the
    // string would be empty and repeat the next case.
    const std::string zeroFirst("\0char id=65\n", 12);
    for (const std::string& file :
         {write("zero.fnt", zeroFirst), write("empty.fnt", std::string()),
          write("truncated.fnt", truncated), write("header.fnt", std::string("BMF\3\4\1"))})
    {
        EXPECT_EQ(BMFontConfiguration::create(file), nullptr) << file;
    }
    EXPECT_EQ(BMFontConfiguration::create("/nonexistent/font.fnt"), nullptr);
    EXPECT_EQ(BMFontConfigurationCache::get("/nonexistent/font.fnt"), nullptr);
}

TEST_F(BMFontConfigurationTest, CacheParsesEachFileOnceUntilPurged)
{
    const std::string file = write("cached.fnt", std::string(kTextFont));
    BMFontConfiguration* first = BMFontConfigurationCache::get(file);
    ASSERT_NE(first, nullptr);
    // A reference of the test's own keeps the object alive through the purge, so its count can
    // still be read afterwards.
    first->retain();
    write("cached.fnt", std::string("common lineHeight=7\n"));
    EXPECT_EQ(BMFontConfigurationCache::get(file), first);
    EXPECT_EQ(first->getCommonHeight(), 32);

    BMFontConfigurationCache::purge();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The cache's reference went with the purge and the pool's with the clear; the one left is the
    // test's own, given back at the end.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    BMFontConfiguration* reread = BMFontConfigurationCache::get(file);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->getCommonHeight(), 7);
    first->release();
}

} // namespace
} // namespace kite
