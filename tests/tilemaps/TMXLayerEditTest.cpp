/*
 * Edits the tiles of a sprite-batch tile layer and checks that its quads, tile sprites and GIDs
 * still agree. The layer's atlas indices list, quad by quad, the cell each one draws, and a tile's
 * sprite carries its cell as its tag. expectConsistent compares these after edits, and drawn
 * frames confirm the colours. Tiles are numbered row by row, so cell = x + y * width. Other tests
 * cover places outside the layer, the batch's quad limit and the replacement of the whole tile
 * array.
 */
#include "kite/render/TextureAtlas.h"
#include "kite/scene/Sprite.h"
#include "kite/tilemaps/TMXLayer.h"
#include "kite/tilemaps/TMXLayerInfo.h"
#include "kite/tilemaps/TMXMapInfo.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "tests/support/LogCapture.h"
#include "tests/tilemaps/TileMapFrameFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace kite {
namespace {

using test::LayerFormat;
using test::layerXml;
using test::mapXml;

class TMXLayerEditTest : public test::TileMapFrameFixture
{
protected:
    TMXLayer* loadLayer(int width, int height, const std::vector<uint32_t>& gids)
    {
        TMXTiledMap* map = TMXTiledMap::createWithXML(
            mapXml("orthogonal", width, height, 8, 8,
                   tiles() + layerXml("l", width, height, gids, LayerFormat::Zlib)),
            folder);
        return map ? map->getLayer("l") : nullptr;
    }

    // Every quad stands for a non-empty cell, in cell order, and every tile sprite owns the quad
    // of its own cell.
    static void expectConsistent(TMXLayer* layer)
    {
        const std::vector<long> cells = layer->getAtlasIndices();
        EXPECT_EQ(ssize_t(cells.size()), layer->getTextureAtlas()->getTotalQuads());
        // Strictly rising cells also rule out two quads for one cell.
        for (size_t i = 1; i < cells.size(); ++i)
            EXPECT_LT(cells[i - 1], cells[i]);
        for (long cell : cells)
            EXPECT_NE(layer->getTiles()[cell], 0u) << cell;
        for (Node* child : layer->getChildren())
        {
            // The cast relies on the layer's children all being tile sprites. The ASSERT leaves
            // this function before an index past the end is used.
            auto* sprite = static_cast<Sprite*>(child);
            ASSERT_LT(sprite->getAtlasIndex(), ssize_t(cells.size()));
            EXPECT_EQ(cells[size_t(sprite->getAtlasIndex())], sprite->getTag());
        }
    }
};

TEST_F(TMXLayerEditTest, TileSpritesDriveTheirOwnQuads)
{
    TMXLayer* layer = loadLayer(4, 1, {1, 0, 3, 0});
    ASSERT_NE(layer, nullptr);
    Sprite* third = layer->getTileAt(Vec2(2, 0));
    EXPECT_EQ(layer->getTileAt(Vec2(2, 0)), third);
    EXPECT_EQ(layer->getTileAt(Vec2(1, 0)), nullptr);

    // A tile put between two others takes the quad between theirs.
    layer->setTileGID(2, Vec2(1, 0));
    EXPECT_EQ(layer->getAtlasIndices(), (std::vector<long>{0, 1, 2}));
    // Before the insertion this sprite used quad 1, since cells 0 and 2 were the filled ones. The
    // new quad for cell 1 pushes it to 2, and the sprite's own index has to follow, or it would
    // change its neighbour's quad.
    EXPECT_EQ(third->getAtlasIndex(), 2);
    expectConsistent(layer);
    drawFrame(layer);
    EXPECT_TRUE(showsAt(layer, Vec2(12, 4), test::kGreen));
    EXPECT_TRUE(showsAt(layer, Vec2(20, 4), test::kBlue));

    // The same GID and flags change nothing.
    const ssize_t quads = layer->getTextureAtlas()->getTotalQuads();
    layer->setTileGID(2, Vec2(1, 0));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), quads);

    layer->removeTileAt(Vec2(2, 0));
    EXPECT_EQ(third->getParent(), nullptr);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(2, 0)), 0u);
    expectConsistent(layer);
}

TEST_F(TMXLayerEditTest, EditsKeepQuadsInCellOrder)
{
    TMXLayer* layer = loadLayer(5, 4, {1, 0, 2, 0, 3, 0, 4, 0, 1, 0, 2, 0, 3, 0, 4, 0, 1, 0, 2, 0});
    ASSERT_NE(layer, nullptr);
    struct Edit
    {
        // 'g' asks for the tile's sprite, 's' sets a GID and 'r' removes the tile; gid matters
        // only for 's'.
        char kind;
        Vec2 tile;
        uint32_t gid;
    };
    // The cells filled at the start are the even ones of 20. The edits touch empty and filled
    // cells, with and without a sprite: (2, 1) is cell 7 and empty, (0, 0) is emptied by GID 0,
    // (1, 0) is removed after its sprite was made, and (3, 1) gets a flipped tile, then a sprite,
    // then a plain tile. (9, 9) and (-1, 0) lie outside and must change nothing.
    const std::vector<Edit> edits = {
        {'g', Vec2(2, 1), 0},
        {'s', Vec2(1, 0), 3},
        {'s', Vec2(3, 3), 1},
        {'r', Vec2(2, 1), 0},
        {'g', Vec2(4, 3), 0},
        {'s', Vec2(0, 0), 0},
        {'s', Vec2(2, 1), 4},
        {'g', Vec2(1, 0), 0},
        {'r', Vec2(1, 0), 0},
        {'s', Vec2(4, 3), 2},
        {'s', Vec2(3, 1), 1 | TMXTileVerticalFlag},
        {'r', Vec2(9, 9), 0},
        {'s', Vec2(-1, 0), 1},
        {'g', Vec2(3, 1), 0},
        {'s', Vec2(3, 1), 2},
    };
    for (const Edit& edit : edits)
    {
        if (edit.kind == 'g')
            layer->getTileAt(edit.tile);
        else if (edit.kind == 'r')
            layer->removeTileAt(edit.tile);
        else
            layer->setTileGID(edit.gid, edit.tile);
        SCOPED_TRACE(testing::Message() << edit.kind << " " << edit.tile.x << "," << edit.tile.y);
        expectConsistent(layer);
    }
    EXPECT_EQ(layer->getTileGIDAt(Vec2(3, 1)), 2u);
    drawFrame(layer);
    EXPECT_TRUE(showsAt(layer, layer->getPositionAt(Vec2(3, 1)) + Vec2(4, 4), test::kGreen));
    EXPECT_TRUE(showsAt(layer, layer->getPositionAt(Vec2(4, 3)) + Vec2(4, 4), test::kGreen));
}

// Places outside the layer, and a layer that no longer holds tiles, read as empty and refuse edits.
TEST_F(TMXLayerEditTest, CellsOutsideTheLayerOrItsTilesAreEmpty)
{
    TMXLayer* layer = loadLayer(2, 2, {1, 2, 3, 4});
    ASSERT_NE(layer, nullptr);
    // Fractions matter here: cutting -0.5 to an integer would give 0, a valid column, so the place
    // must be judged before it is cut.
    for (const Vec2& outside : {Vec2(2, 0), Vec2(0, -1), Vec2(0.5f, 9), Vec2(-0.5f, 0)})
    {
        test::LogCapture log;
        EXPECT_EQ(layer->getTileAt(outside), nullptr);
        EXPECT_EQ(layer->getTileGIDAt(outside), 0u);
        layer->setTileGID(1, outside);
        layer->removeTileAt(outside);
        EXPECT_TRUE(log.contains("setTileGID: tile")) << log.text();
        EXPECT_TRUE(log.contains("removeTileAt: tile")) << log.text();
    }
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 4);

    // A size of another cell count would read past the tiles.
    layer->setLayerSize(Size(8, 8));
    EXPECT_EQ(layer->getLayerSize(), Size(2, 2));
    layer->setTileGID(4, Vec2(7, 7));
    drawFrame(layer);

    expectFractionalSidesKeepTheirCells(layer, Vec2(1, 1), 4, layer);

    layer->releaseMap();
    EXPECT_EQ(layer->getTileAt(Vec2(0, 0)), nullptr);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 0u);
    layer->setTileGID(2, Vec2(0, 0));
    layer->removeTileAt(Vec2(1, 1));
    drawFrame(layer);

    // A layer without a tileset has nothing to draw or edit.
    auto* record = new TMXLayerInfo();
    // The record is empty, and the autorelease pool drops the reference made by new.
    record->autorelease();
    TMXLayer* bare = TMXLayer::create(
        nullptr, record, TMXMapInfo::createWithXML(mapXml("orthogonal", 1, 1, 8, 8, ""), ""));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTileAt(Vec2(0, 0)), nullptr);
    drawFrame(bare);
}

// The 16385th quad is more than a sprite batch holds: the edit is refused, the layer unchanged.
TEST_F(TMXLayerEditTest, ATileBeyondTheBatchsQuadsIsRefused)
{
    // 129 * 128 = 16512 cells with 16384 filled leaves the last 128 empty, among them (128, 127),
    // cell 16511. Filling it needs a new quad.
    std::vector<uint32_t> gids(129 * 128, 0);
    std::fill(gids.begin(), gids.begin() + TextureAtlas::MAX_CAPACITY, 1);
    TMXLayer* layer = loadLayer(129, 128, gids);
    ASSERT_NE(layer, nullptr);
    test::LogCapture log;
    layer->setTileGID(2, Vec2(128, 127));
    EXPECT_EQ(layer->getTileGIDAt(Vec2(128, 127)), 0u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), TextureAtlas::MAX_CAPACITY);
    EXPECT_TRUE(log.contains("the layer already draws the 16384 tiles a sprite batch can hold"))
        << log.text();
    // Replacing a tile needs no new quad.
    layer->setTileGID(2, Vec2(0, 0));
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 2u);
}

TEST_F(TMXLayerEditTest, NewTilesReplaceTheOldOnesWhole)
{
    TMXLayer* layer = loadLayer(4, 4, std::vector<uint32_t>(16, 1));
    ASSERT_NE(layer, nullptr);
    Sprite* sprite = layer->getTileAt(Vec2(0, 0));
    // setTiles detaches the sprite, so the test holds its own reference to read the parent
    // afterwards.
    sprite->retain();
    // The test hands this array over to the layer and does not free it.
    auto* tiles = static_cast<uint32_t*>(malloc(16 * sizeof(uint32_t)));
    // Columns 0 to 2 get GIDs 1 to 3 and column 3 stays empty, so 4 rows leave 12 quads.
    for (uint32_t i = 0; i < 16; ++i)
        tiles[i] = i % 4 == 3 ? 0 : 1 + i % 4;
    layer->setTiles(tiles);
    EXPECT_EQ(sprite->getParent(), nullptr);
    sprite->release();
    expectConsistent(layer);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 12);
    drawFrame(layer);
    EXPECT_TRUE(showsAt(layer, Vec2(4, 28), test::kRed));
    EXPECT_TRUE(showsAt(layer, Vec2(20, 4), test::kBlue));
    EXPECT_TRUE(showsAt(layer, Vec2(28, 4), test::kOpaqueBlackRGB));
}

} // namespace
} // namespace kite
