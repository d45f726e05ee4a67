/*
 * Checks labels that draw text by cutting a picture into equal cells and giving each byte of the
 * text one cell and one quad. Setting the string rewrites the quads and grows the texture atlas
 * when needed, and drawing sends the requested number of quads in one call. The cases read texture
 * corners straight from the quads, or draw a frame and read the renderer's counters. Requests that
 * cannot be met, such as oversized texts or empty cells, must leave a usable state or give null.
 */
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/scene/AtlasNode.h"
#include "kite/text/LabelAtlas.h"
#include "tests/scene/SpriteTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace kite;
using namespace kite::test;

namespace {

// Labels over the 16 x 16 quadrant picture cut into 8 x 8 cells: two a row, two a column.
class LabelAtlasTest : public SpriteFixture
{
protected:
    LabelAtlas* label(const std::string& text, int startChar = '0')
    {
        LabelAtlas* made = LabelAtlas::create(text, kPicture, 8, 8, startChar);
        EXPECT_NE(made, nullptr);
        return made;
    }

    // The texture's left and top coordinates of a quad.
    static Tex2F cornerOf(LabelAtlas* made, int quad)
    {
        return made->getTextureAtlas()->getQuads()[quad].tl.texCoords;
    }
};

TEST_F(LabelAtlasTest, BytesNameCellsCountedFromTheStartCharacterModulo256)
{
    const struct
    {
        const char* text;
        // The expected cell is the byte minus the start character, modulo 256. The slash comes
        // just before 0, so -1 becomes 255.
        int cell;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"7", 7}, {"/", 255}};
    for (const auto& c : cases)
    {
        LabelAtlas* made = label(c.text);
        const Tex2F corner = cornerOf(made, 0);
        EXPECT_FLOAT_EQ(corner.u, (c.cell % 2) * 0.5f) << c.text;
        // Whole-number division gives the row. Cell 7 is column 1, row 3, so u is 0.5 and v is
        // 1.5: cells beyond the picture are neither clamped nor refused.
        EXPECT_FLOAT_EQ(corner.v, (c.cell / 2) * 0.5f) << c.text;
    }
    LabelAtlas* two = label("01");
    EXPECT_EQ(two->getContentSize(), Size(16, 8));
    // The second quad starts at 8 and is 8 wide, so its right edge matches the content width.
    EXPECT_FLOAT_EQ(two->getTextureAtlas()->getQuads()[1].br.vertices.x, 16);
}

TEST_F(LabelAtlasTest, GrowsItsAtlasForLongerTextsAndKeepsTheCapacity)
{
    LabelAtlas* made = label("012");
    made->setString("0123456789");
    EXPECT_EQ(made->getTextureAtlas()->getCapacity(), 10);
    EXPECT_EQ(made->getQuadsToDraw(), 10);
    // A shorter text lowers only the number of quads drawn; the atlas keeps room for 10.
    made->setString("012");
    EXPECT_EQ(made->getTextureAtlas()->getCapacity(), 10);
    EXPECT_EQ(made->getQuadsToDraw(), 3);

    // More than any atlas holds: refused, and the old text stays.
    LogCapture log;
    made->setString(std::string(20000, '1'));
    EXPECT_EQ(made->getString(), "012");
    // Text and quad count must stay in step after a refusal, or the label would draw quads that do
    // not belong to its string.
    EXPECT_EQ(made->getQuadsToDraw(), 3);
    EXPECT_TRUE(log.contains("LabelAtlas"));
}

TEST_F(LabelAtlasTest, CharacterMapPlistWithoutFirstCharStartsAtZero)
{
    std::ofstream(folder.path() + "digits.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>textureFilename</key><string>quadrants.png</string>"
           "<key>itemWidth</key><integer>8</integer><key>itemHeight</key><integer>8</integer>"
           "</dict></plist>\n";
    // With the start at 0, byte 3 is cell 3: column 1, row 1, hence 0.5 for both coordinates.
    LabelAtlas* made = LabelAtlas::create(std::string(1, '\3'), "digits.plist");
    ASSERT_NE(made->getTextureAtlas(), nullptr);
    EXPECT_FLOAT_EQ(cornerOf(made, 0).u, 0.5f);
    EXPECT_FLOAT_EQ(cornerOf(made, 0).v, 0.5f);

    // A missing plist still gives a label, which shows nothing.
    LabelAtlas* missing = LabelAtlas::create("12", "missing.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTextureAtlas(), nullptr);
}

TEST_F(LabelAtlasTest, OpacityScalesTheShownColourOfAPremultipliedTexture)
{
    LabelAtlas* made = label("12");
    ASSERT_TRUE(made->getTexture()->hasPremultipliedAlpha());
    made->setColor(Color3B(200, 100, 50));
    made->setOpacity(128);
    EXPECT_EQ(made->getColor(), Color3B(200, 100, 50));
    // Each channel is scaled by 128 / 255 and cut to a whole number: 200 gives 100, 100 gives 50
    // and 50 gives 25. getColor still answers the colour as it was set.
    EXPECT_EQ(made->getDisplayedColor(), Color3B(100, 50, 25));
    made->setTag(3);
    EXPECT_EQ(made->getDescription(), "<LabelAtlas | Tag = 3, Label = '12'>");
}

TEST_F(LabelAtlasTest, DrawsInOneCallAndNeverMoreQuadsThanItHas)
{
    LabelAtlas* made = label("012");
    made->setPosition(4, 4);
    drawFrame(made);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawElements), 1u);
    // Three quads of two triangles each, 3 x 6 = 18.
    EXPECT_EQ(renderer.get()->getDrawnVertices(), 18);
    // The first cell covers 4 to 12 in both directions, so this pixel lies in it.
    EXPECT_EQ(readPixelRGBA(6, 10), kRed);

    // Asking for more quads than the text has is cut down to the 3 it holds, so 18 vertices again.
    made->setQuadsToDraw(1000);
    drawFrame(made);
    EXPECT_EQ(renderer.get()->getDrawnVertices(), 18);

    // A negative count draws nothing at all.
    made->setQuadsToDraw(-1);
    drawFrame(made);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 0);

    // An empty label has no atlas and queues nothing.
    LabelAtlas* empty = LabelAtlas::create();
    // Without an atlas there are no quads to fill, but the text is still kept.
    empty->setString("123");
    drawFrame(empty);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 0);
    EXPECT_EQ(empty->getString(), "123");
}

TEST_F(LabelAtlasTest, ItemSizesBelowOneAreRefused)
{
    LogCapture log;
    // A zero or negative size on either side is refused with null and a log line. Both the plain
    // node and the label built on it do so.
    EXPECT_EQ(AtlasNode::create(kPicture, 0, 0, 4), nullptr);
    EXPECT_EQ(AtlasNode::create(kPicture, 8, -1, 4), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", kPicture, 0, 8, '0'), nullptr);
    EXPECT_TRUE(log.contains("must be positive"));
    AtlasNode* node = AtlasNode::create(kPicture, 8, 8, 4);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 4);
}

} // namespace
