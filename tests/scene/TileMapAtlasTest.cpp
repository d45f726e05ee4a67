/*
 * Builds tile maps from small picture and TGA files and checks them at three levels: the quads and
 * cell index in the atlas, the tile lookup by position, and the pixels read back after a frame.
 * The fixture owns the files, so they are on disk before a test body asks for a map. Byte
 * snapshots of the quads show whether a call wrote to the atlas, including calls that must be
 * refused. The failing inits and refused calls are also matched against the log.
 */
#include "kite/render/TextureAtlas.h"
#include "kite/scene/TileMapAtlas.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/scene/TileMapFiles.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kite {
namespace {

class TileMapAtlasTest : public test::PixelFrameFixture
{
protected:
    TileMapAtlas* makeMap()
    {
        // A gtest ASSERT cannot be used in a function that returns a value, so a failed create is
        // only recorded here and each caller must assert the pointer before using it.
        TileMapAtlas* map = TileMapAtlas::create(files.tiles, files.map, 16, 16);
        EXPECT_NE(map, nullptr);
        return map;
    }

    // The map's quads as bytes, to tell whether a call rewrote any.
    static std::string quadBytes(TileMapAtlas* map)
    {
        TextureAtlas* atlas = map->getTextureAtlas();
        // The bytes are copied out, so a snapshot taken before a call does not change when the
        // call rewrites the atlas in place.
        return std::string(reinterpret_cast<const char*>(atlas->getQuads()),
                           sizeof(V3F_C4B_T2F_Quad) * static_cast<size_t>(atlas->getTotalQuads()));
    }

    void expectPixel(int x, int y, int red, int green, int blue)
    {
        const std::uint32_t pixel = test::readPixelRGBA(x, y);
        EXPECT_TRUE(test::isNearRGB(pixel, red, green, blue))
            << "at (" << x << ", " << y << "): " << std::hex << pixel;
    }

    test::TileMapFiles files;
};

TEST_F(TileMapAtlasTest, NonEmptyCellsGetQuadsColumnByColumnAndDrawTheirTiles)
{
    TileMapAtlas* map = makeMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getTextureAtlas()->getTotalQuads(), 3);
    EXPECT_EQ(map->getQuadsToDraw(), 3);
    EXPECT_EQ(map->getContentSize(), Size(64, 32));
    const ValueMap& indices = map->getPositionToAtlasIndex();
    ASSERT_EQ(indices.size(), 3u);
    // Walking column by column meets (0, 0), then (1, 1), then (3, 0). Walking row by row would
    // swap the last two indices.
    EXPECT_EQ(indices.at("0,0").asInt(), 0);
    EXPECT_EQ(indices.at("1,1").asInt(), 1);
    EXPECT_EQ(indices.at("3,0").asInt(), 2);

    drawFrame(map);
    // Each pixel is the centre of a 16 x 16 cell: (56, 8) is cell (3, 0) and (24, 24) is cell (1,
    // 1). Cell (2, 0) has no quad, so (40, 8) keeps the black background.
    expectPixel(8, 8, 0, 255, 0);
    expectPixel(56, 8, 0, 0, 255);
    expectPixel(24, 24, 255, 255, 255);
    expectPixel(40, 8, 0, 0, 0);
}

TEST_F(TileMapAtlasTest, TileNumbersCountRowsOfTheTextureFromItsTop)
{
    const std::string picture = test::temporaryPath("tiles256.png");
    test::TileMapFiles::save(picture, test::TileMapFiles::tilePicture(256, 32));
    const std::string oneCell = test::temporaryPath("tile9.tga");
    // The single cell is stored blue, green, red, so the 9 lands in red, the channel that holds
    // the tile number.
    test::TileMapFiles::save(oneCell, test::tgaFile(2, 1, 1, 24, 0, {0, 0, 9}));
    TileMapAtlas* map = TileMapAtlas::create(picture, oneCell, 32, 32);
    ASSERT_NE(map, nullptr);
    const V3F_C4B_T2F_Quad& quad = map->getTextureAtlas()->getQuads()[0];
    // A 256 pixel wide picture holds 8 tiles of 32 in a row, so tile 9 is the second tile of the
    // second row. Its edges are 32 / 256 = 0.125 and 64 / 256 = 0.25 both ways, with v growing
    // downwards from the top.
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 0.125f);
    EXPECT_FLOAT_EQ(quad.tl.texCoords.v, 0.125f);
    EXPECT_FLOAT_EQ(quad.br.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, 0.25f);
}

TEST_F(TileMapAtlasTest, SetTileRewritesTheQuadOfTheCellItsTruncatedPositionNames)
{
    TileMapAtlas* map = makeMap();
    ASSERT_NE(map, nullptr);
    const std::string before = quadBytes(map);
    map->setTile(Color3B(3, 0, 0), Vec2(2, 0));
    EXPECT_EQ(quadBytes(map), before) << "an empty cell stays empty";
    EXPECT_EQ(map->getTileAt(Vec2(2, 0)), Color3B(0, 0, 0));

    // (1.5, 1) lies in cell (1, 1): its quad changes, not quad 0 of cell (0, 0).
    map->setTile(Color3B(2, 0, 0), Vec2(1.5f, 1));
    EXPECT_EQ(map->getTileAt(Vec2(1, 1)), Color3B(2, 0, 0));
    drawFrame(map);
    // Tile 3, white, became tile 2, blue, while the green of cell (0, 0) is untouched.
    expectPixel(24, 24, 0, 0, 255);
    expectPixel(8, 8, 0, 255, 0);
}

TEST_F(TileMapAtlasTest, MapsThatAreNotTrueColourOrTexturesSmallerThanATileFailTheInit)
{
    const std::string grey = test::temporaryPath("grey.tga");
    test::TileMapFiles::save(grey, test::tgaFile(3, 1, 1, 8, 0, {1}));
    const std::string rgba = test::temporaryPath("rgba.tga");
    test::TileMapFiles::save(rgba, test::tgaFile(2, 1, 1, 32, 8, {0, 0, 1, 255}));
    const struct
    {
        std::string tiles;
        std::string map;
        int tile;
        const char* logged;
    } cases[] = {
        {files.tiles, test::temporaryPath("missing.tga"), 16, "cannot read the map"},
        {files.tiles, grey, 16, "is not a 24-bit true-colour TGA (type 3, 8 bits)"},
        {files.tiles, rgba, 16, "is not a 24-bit true-colour TGA (type 2, 32 bits)"},
        {files.tiles, files.map, 64, "is smaller than one 64 x 64 item"},
    };
    for (const auto& failing : cases)
    {
        // A capture per case keeps a message logged by one case from satisfying the next.
        test::LogCapture log;
        EXPECT_EQ(TileMapAtlas::create(failing.tiles, failing.map, failing.tile, failing.tile),
                  nullptr)
            << failing.map;
        EXPECT_TRUE(log.contains(failing.logged)) << log.text();
    }
}

TEST_F(TileMapAtlasTest, CellsOutsideTheMapOrWithoutOneAreRefusedWithALogLine)
{
    TileMapAtlas* map = makeMap();
    ASSERT_NE(map, nullptr);
    const std::string before = quadBytes(map);
    const struct
    {
        const char* what;
        // The x of 1e30 does not fit an int, and converting it would be undefined behaviour, so
        // the range has to be tested on the float. Tile 0 marks an empty cell and is refused even
        // for a cell that has a quad.
        std::function<void()> call;
    } refused[] = {
        {"outside", [&] { EXPECT_EQ(map->getTileAt(Vec2(4, 0)), Color3B(0, 0, 0)); }},
        {"outside", [&] { EXPECT_EQ(map->getTileAt(Vec2(0, -1)), Color3B(0, 0, 0)); }},
        {"outside", [&] { map->setTile(Color3B(1, 0, 0), Vec2(1e30f, 0)); }},
        {"tile 0", [&] { map->setTile(Color3B(0, 0, 0), Vec2(0, 0)); }},
    };
    for (const auto& call : refused)
    {
        test::LogCapture log;
        call.call();
        EXPECT_TRUE(log.contains("TileMapAtlas: ")) << call.what;
    }
    EXPECT_EQ(quadBytes(map), before);
    EXPECT_EQ(map->getTileAt(Vec2(0, 0)), Color3B(1, 0, 0));

    // Releasing the map takes away the cell data but not the quads, so lookups and changes are
    // refused while the atlas keeps its bytes.
    map->releaseMap();
    test::LogCapture log;
    EXPECT_EQ(map->getTileAt(Vec2(0, 0)), Color3B(0, 0, 0));
    map->setTile(Color3B(2, 0, 0), Vec2(0, 0));
    const std::string logged = log.text();
    EXPECT_NE(logged.find("getTileAt needs a map"), std::string::npos) << logged;
    EXPECT_NE(logged.find("setTile needs a map"), std::string::npos) << logged;
    EXPECT_EQ(quadBytes(map), before);
}

} // namespace
} // namespace kite
