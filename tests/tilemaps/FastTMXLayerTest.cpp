/*
 * Checks the experimental tile layer by loading small maps from XML strings, drawing frames, and
 * then reading the layer's quads, index ranges and pixels. Tests call load, which leaves the new
 * map in a member, and then scale or move that map to choose what the window sees. Quads, ranges
 * and culling are worked out when a frame is drawn, so a test draws before it reads them. Edits, a
 * layer with no tileset and a layer too large for 16-bit indices are covered too.
 */
#include "kite/scene/Sprite.h"
#include "kite/tilemaps/experimental/TMXLayer.h"
#include "kite/tilemaps/experimental/TMXTiledMap.h"
#include "kite/tilemaps/TMXMapInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/tilemaps/TileMapFrameFixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kite {
namespace {

using experimental::TMXLayer;
using experimental::TMXTiledMap;
using test::LayerFormat;
using test::layerXml;
using test::mapXml;

class FastTMXLayerTest : public test::TileMapFrameFixture
{
protected:
    void SetUp() override
    {
        TileMapFrameFixture::SetUp();
        test::writeSolidTileset(folder + "big.png", 32, 32, {test::kRed, test::kGreen});
        test::writeSolidTileset(folder + "huge.png", 64, 64, {test::kRed, test::kGreen});
    }

    // Wraps one layer named "l" in an orthogonal map, with layerExtra placed ahead of the tile
    // data inside the layer element. Every call replaces map, so a test must move or draw the map
    // of its latest load. The result is null when the map did not load.
    TMXLayer* load(int width, int height, int tileSize, const std::string& tileset,
                   const std::vector<uint32_t>& gids, const std::string& layerExtra = "")
    {
        map = TMXTiledMap::createWithXML(
            mapXml("orthogonal", width, height, tileSize, tileSize,
                   tileset + "<layer name=\"l\" width=\"" + std::to_string(width) + "\" height=\""
                       + std::to_string(height) + "\">" + layerExtra
                       + test::layerData(gids, LayerFormat::Zlib) + "</layer>"),
            folder);
        return map ? map->getLayer("l") : nullptr;
    }

    // The cells whose quads the last culling drew (every cell filled, so quad = cell).
    static std::set<int> drawnCells(TMXLayer* layer)
    {
        std::set<int> cells;
        const std::vector<uint32_t> indices = layer->getIndices();
        // A range holds its first index and its index count. Four vertices make a quad, so vertex
        // 17 belongs to quad 17 / 4 = 4, and the set folds a quad's six indices into one cell.
        for (const auto& range : layer->getPrimitiveRanges())
            for (int i = range.second.first; i < range.second.first + range.second.second; ++i)
                cells.insert(int(indices[size_t(i)] / 4));
        return cells;
    }

    TMXTiledMap* map = nullptr;
    const std::string automatic =
        "<properties><property name=\"kt_vertexz\" value=\"automatic\"/></properties>";
};

TEST_F(FastTMXLayerTest, QuadsAndDrawRangesOfAFilledLayer)
{
    const std::string big = test::tilesetXml(1, 32, 32, "big.png");
    TMXLayer* layer = load(3, 2, 32, big, std::vector<uint32_t>(6, 1));
    ASSERT_NE(layer, nullptr);
    // Seen whole in the 64 x 48 window.
    map->setScale(0.5f);
    drawFrame(map);
    ASSERT_EQ(layer->getQuads().size(), 6u);
    // Row 0 is the upper row of a map 64 high, so cell 0 spans y 32 to 64, with tl on the 32 side.
    // The reference is read again after two more loads, so the first layer and its quads must
    // still exist then.
    const V3F_C4B_T2F_Quad& first = layer->getQuads()[0];
    EXPECT_EQ(first.tl.vertices, Vec3(0, 32, 0));
    EXPECT_EQ(first.tr.vertices, Vec3(32, 32, 0));
    EXPECT_EQ(first.bl.vertices, Vec3(0, 64, 0));
    using Ranges = std::map<int, std::pair<int, int>>;
    // One depth, 0, covers the whole layer: 6 quads of 6 indices give 36, from index 0.
    EXPECT_EQ(layer->getPrimitiveRanges(), (Ranges{{0, {0, 36}}}));

    TMXLayer* rows = load(3, 2, 32, big, std::vector<uint32_t>(6, 1), automatic);
    map->setScale(0.5f);
    drawFrame(map);
    // With automatic depth, row y of 2 gets z = y - 2. The offsets count quads, so row 1 starts at
    // quad 3, while the ranges count indices, 3 * 6 = 18 a row.
    EXPECT_EQ(rows->getVertexZOffsets(), (std::map<int, int>{{-2, 0}, {-1, 3}}));
    EXPECT_EQ(rows->getPrimitiveRanges(), (Ranges{{-2, {0, 18}}, {-1, {18, 18}}}));
    EXPECT_EQ(rows->getQuads()[0].bl.vertices.z, -2);

    // A flipped tile swaps its vertices, not its texture coordinates.
    TMXLayer* flipped = load(1, 1, 32, big, {1 | TMXTileHorizontalFlag});
    drawFrame(map);
    const V3F_C4B_T2F_Quad& quad = flipped->getQuads()[0];
    EXPECT_EQ(quad.bl.vertices.x, 32);
    EXPECT_EQ(quad.br.vertices.x, 0);
    EXPECT_EQ(quad.bl.texCoords.u, first.bl.texCoords.u);
    EXPECT_EQ(quad.br.texCoords.u, first.br.texCoords.u);

    map->setTag(3);
    EXPECT_EQ(map->getDescription(), "<FastTMXTiledMap | Tag = 3, Layers = 1");
    EXPECT_EQ(flipped->getDescription(), "<FastTMXLayer | tag = 0, size = 32,32>");
}

TEST_F(FastTMXLayerTest, CullingDrawsOnlyTheTilesNearTheWindow)
{
    // 100 tiles wide in a window of 8: only the visible columns.
    TMXLayer* wide = load(100, 1, 8, tiles(), std::vector<uint32_t>(100, 1));
    drawFrame(map);
    const std::set<int> columns = drawnCells(wide);
    ASSERT_FALSE(columns.empty());
    EXPECT_LE(*columns.rbegin(), 8);

    // Tiles twice the map's tiles reach one more column and row on every side.
    const auto bounds = [&](const std::string& tileset) {
        TMXLayer* layer = load(20, 20, 32, tileset, std::vector<uint32_t>(400, 1));
        // The 640-pixel map is moved to its middle, so that there are further cells on every side
        // for the larger tiles to reach.
        map->setPosition(-320, -320);
        drawFrame(map);
        int left = 20, right = 0, top = 20, bottom = 0;
        for (int cell : drawnCells(layer))
        {
            left = std::min(left, cell % 20);
            right = std::max(right, cell % 20);
            top = std::min(top, cell / 20);
            bottom = std::max(bottom, cell / 20);
        }
        return std::vector<int>{left, right, top, bottom};
    };
    const std::vector<int> same = bounds(test::tilesetXml(1, 32, 32, "big.png"));
    const std::vector<int> larger = bounds(test::tilesetXml(1, 64, 64, "huge.png"));
    EXPECT_EQ(larger, (std::vector<int>{same[0] - 1, same[1] + 1, same[2] - 1, same[3] + 1}));

    // Rows scrolled out of view draw nothing until they come back.
    TMXLayer* rows = load(2, 4, 8, tiles(), std::vector<uint32_t>(8, 1), automatic);
    drawFrame(map);
    EXPECT_EQ(rows->getPrimitiveRanges().size(), 4u);
    map->setPosition(0, 40);
    drawFrame(map);
    int drawing = 0;
    // The map is 32 high and now starts at y 40 of 48, which leaves just its lowest row in view.
    // Counting ranges that have indices works whether a hidden row keeps an empty range or loses
    // it.
    for (const auto& range : rows->getPrimitiveRanges())
        drawing += range.second.second > 0;
    EXPECT_EQ(drawing, 1);
    EXPECT_TRUE(showsAt(rows, Vec2(4, 4), test::kRed));
}

TEST_F(FastTMXLayerTest, TilesBecomeSpritesAndEditsShowAtTheNextDraw)
{
    TMXLayer* layer = load(4, 1, 8, tiles(), {1, 0, 3, 0});
    ASSERT_NE(layer, nullptr);
    drawFrame(map);
    Sprite* sprite = layer->getTileAt(Vec2(2, 0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(layer->getTileAt(Vec2(2, 0)), sprite);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(2, 0)), 3u);
    drawFrame(map);
    // Cells 0 and 2 own quads 0 and 1. Once cell 2 has a sprite its quad is no longer drawn, or
    // the tile would be drawn twice; its GID stays 3.
    EXPECT_EQ(drawnCells(layer), std::set<int>{0});
    // The sprite draws the tile in its place.
    EXPECT_TRUE(showsAt(layer, Vec2(20, 4), test::kBlue));

    layer->setTileGID(2, Vec2(1, 0));
    drawFrame(map);
    EXPECT_TRUE(showsAt(layer, Vec2(12, 4), test::kGreen));

    layer->removeTileAt(Vec2(2, 0));
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(2, 0)), 0u);
    drawFrame(map);
    EXPECT_TRUE(showsAt(layer, Vec2(20, 4), test::kOpaqueBlackRGB));

    // A size of another cell count would read past the tiles.
    layer->setLayerSize(Size(8, 8));
    EXPECT_EQ(layer->getLayerSize(), Size(4, 1));
    layer->setTileGID(1, Vec2(7, 7));
    drawFrame(map);

    expectFractionalSidesKeepTheirCells(layer, Vec2(0, 0), 1, map);
}

// Without a tileset there is nothing to draw or edit, and the layer says so.
TEST_F(FastTMXLayerTest, ALayerWithoutATilesetDrawsNothing)
{
    TMXMapInfo* info = TMXMapInfo::createWithXML(
        mapXml("orthogonal", 2, 1, 8, 8, layerXml("l", 2, 1, {0, 0})), "");
    ASSERT_NE(info, nullptr);
    TMXLayer* layer = TMXLayer::create(nullptr, info->getLayers().at(0), info);
    ASSERT_NE(layer, nullptr);
    test::LogCapture log;
    layer->setTileGID(1, Vec2(0, 0));
    EXPECT_TRUE(log.contains("FastTMXLayer: setTileGID: tile (0, 0)")) << log.text();
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 0u);
    EXPECT_EQ(layer->getTileAt(Vec2(0, 0)), nullptr);
    drawFrame(layer);
    EXPECT_TRUE(showsAt(layer, Vec2(4, 4), test::kOpaqueBlackRGB));
}

// More vertices than 16-bit indices address: the layer draws through 32-bit indices.
TEST_F(FastTMXLayerTest, LargeLayersDrawThroughWideIndices)
{
    // 20000 quads have 80000 vertices, above the 65536 that 16 bits can number. The green tile is
    // cell 150 + 90 * 200 = 18150, whose first vertex is 72600, so a 16-bit index would wrap round
    // to another tile, a red one.
    std::vector<uint32_t> gids(200 * 100, 1);
    gids[150 + 90 * 200] = 2;
    TMXLayer* layer = load(200, 100, 8, tiles(), gids);
    ASSERT_NE(layer, nullptr);
    const Vec2 tile = layer->getPositionAt(Vec2(150, 90));
    // Puts the tile's corner at (28, 20), so that its middle, 4 further each way, is the centre of
    // the 64 x 48 window.
    map->setPosition(Vec2(28, 20) - tile);
    drawFrame(map);
    EXPECT_TRUE(layer->usesWideIndices());
    EXPECT_TRUE(showsAt(layer, tile + Vec2(4, 4), test::kGreen));
    EXPECT_TRUE(showsAt(layer, tile + Vec2(12, 4), test::kRed));
}

} // namespace
} // namespace kite
