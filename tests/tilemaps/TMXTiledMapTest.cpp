/*
 * Tests tile maps from XML text through to pixels. A test composes a small map from the fixture's
 * XML helpers, loads it with the classic map, the fast map or both, and then asks the layer about
 * positions, tiles and properties, or draws a frame and reads colours back. The images named in
 * the XML are written by the fixture's SetUp, so loading depends on its folder. Tests of refused
 * maps expect a null map together with a log message giving the reason.
 */
#include "kite/render/TextureAtlas.h"
#include "kite/scene/Sprite.h"
#include "kite/tilemaps/TMXLayer.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/tilemaps/TMXTilesetInfo.h"
#include "kite/tilemaps/experimental/TMXLayer.h"
#include "kite/tilemaps/experimental/TMXTiledMap.h"
#include "tests/support/LogCapture.h"
#include "tests/tilemaps/TileMapFrameFixture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

using test::LayerFormat;
using test::layerXml;
using test::mapXml;

class TMXTiledMapTest : public test::TileMapFrameFixture
{
protected:
    // The XML names its images without a path, so the fixture's folder is passed along for
    // "tiles.png" and "diamonds.png" to be found. A refused map comes back as null, which tests of
    // valid maps check before using it where a crash would hide the cause.
    TMXTiledMap* load(const std::string& xml) { return TMXTiledMap::createWithXML(xml, folder); }
    experimental::TMXTiledMap* loadFast(const std::string& xml)
    {
        return experimental::TMXTiledMap::createWithXML(xml, folder);
    }
};

// 4 x 4 cells with every colour and some holes.
const std::vector<uint32_t> kPattern = {1, 2, 0, 3, 4, 0, 1, 2, 0, 3, 4, 1, 2, 1, 0, 4};

TEST_F(TMXTiledMapTest, ClassicLayersPlaceTilesForEachOrientation)
{
    struct Case
    {
        const char* orientation;
        int width, height, tileWidth, tileHeight;
        Vec2 tile;
        Vec2 expected;
    };
    // Positions are a tile's bottom-left corner with y pointing up, while tile rows count
    // downwards. In the 4 x 3 orthogonal map row 0 therefore lies at (3 - 0 - 1) * 32 = 64 and row
    // 2 at 0. In the 4 x 4 isometric map tile (0, 0) is the top corner: x is 32 * (4 - 1) = 96 and
    // y is 16 * 6 = 96.
    const std::vector<Case> cases = {
        {"orthogonal", 4, 3, 32, 32, Vec2(0, 0), Vec2(0, 64)},
        {"orthogonal", 4, 3, 32, 32, Vec2(3, 2), Vec2(96, 0)},
        {"isometric", 4, 4, 64, 32, Vec2(0, 0), Vec2(96, 96)},
    };
    for (const Case& tested : cases)
    {
        const std::vector<uint32_t> gids(size_t(tested.width * tested.height), 1);
        TMXTiledMap* map = load(mapXml(tested.orientation, tested.width, tested.height,
                                       tested.tileWidth, tested.tileHeight,
                                       tiles() + layerXml("l", tested.width, tested.height, gids)));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getLayer("l")->getPositionAt(tested.tile), tested.expected)
            << tested.orientation;
    }
    TMXTiledMap* orthogonal = load(mapXml(
        "orthogonal", 4, 3, 32, 32, tiles() + layerXml("l", 4, 3, std::vector<uint32_t>(12, 1))));
    // The size is cells times tile size: 4 * 32 by 3 * 32.
    EXPECT_EQ(orthogonal->getLayer("l")->getContentSize(), Size(128, 96));

    // Staggered rows shift by half a tile right, half a tile down; hexagonal columns by three
    // quarters of a tile right, half a tile down.
    for (const char* orientation : {"staggered", "hexagonal"})
    {
        TMXLayer* layer =
            load(mapXml(orientation, 4, 4, 32, 16, tiles() + layerXml("l", 4, 4, kPattern)))
                ->getLayer("l");
        const bool staggered = std::string(orientation) == "staggered";
        // Only the difference between two neighbours is compared, so the check doesn't depend on
        // where the layer puts its origin. Staggered maps are measured from row 0 to row 1,
        // hexagonal ones from column 0 to column 1, because that is the direction in which each
        // shifts. With 32 x 16 tiles the steps are (32 / 2, -16 / 2) = (16, -8) and (32 * 3 / 4,
        // -16 / 2) = (24, -8); y is negative because down is towards smaller y.
        const Vec2 step = staggered
                              ? layer->getPositionAt(Vec2(0, 1)) - layer->getPositionAt(Vec2(0, 0))
                              : layer->getPositionAt(Vec2(1, 0)) - layer->getPositionAt(Vec2(0, 0));
        EXPECT_EQ(step, staggered ? Vec2(16, -8) : Vec2(24, -8)) << orientation;
    }
}

TEST_F(TMXTiledMapTest, VertexZFollowsTheLayersProperty)
{
    // The layer is spelled out here because layerXml adds its extra text to the opening tag, and
    // this property has to be a child element placed before the data.
    const auto withVertexZ = [&](const char* value) {
        const std::string layer =
            "<layer name=\"l\" width=\"2\" height=\"10\"><properties><property name=\"kt_vertexz\" "
            "value=\""
            + std::string(value) + "\"/></properties>"
            + test::layerData(std::vector<uint32_t>(20, 1), LayerFormat::Base64) + "</layer>";
        return load(mapXml("orthogonal", 2, 10, 8, 8, tiles() + layer))->getLayer("l");
    };
    // With "automatic" the depth depends on the row, so that lower rows lie nearer: in 10 rows,
    // row 0 gets -10 and row 9 gets -1. The column plays no part. A number such as "5" is used as
    // it stands, here for a tile in row 3.
    TMXLayer* automatic = withVertexZ("automatic");
    EXPECT_EQ(automatic->getTileAt(Vec2(0, 0))->getPositionZ(), -10);
    EXPECT_EQ(automatic->getTileAt(Vec2(1, 9))->getPositionZ(), -1);
    EXPECT_EQ(withVertexZ("5")->getTileAt(Vec2(1, 3))->getPositionZ(), 5);
}

TEST_F(TMXTiledMapTest, MapsBuildOneLayerPerVisibleLayer)
{
    // The layers differ in size on purpose: "first" is 10 x 10 and "third" 12 x 8, so neither
    // matches the map's own 12 x 10 cells.
    TMXTiledMap* map = load(
        mapXml("orthogonal", 12, 10, 32, 32,
               tiles() + layerXml("first", 10, 10, std::vector<uint32_t>(100, 1))
                   + layerXml("hidden", 2, 2, {1, 1, 1, 1}, LayerFormat::Base64, " visible=\"0\"")
                   + layerXml("empty", 2, 2, {0, 0, 0, 0})
                   + layerXml("third", 12, 8, std::vector<uint32_t>(96, 2))));
    ASSERT_NE(map, nullptr);
    // Of the four layers, the hidden one and the empty one add no child. Tags still tell them
    // apart: "first" takes 0, the hidden layer takes no number, the empty one uses up 1, and
    // "third" gets 2.
    ASSERT_EQ(map->getChildrenCount(), 2);
    EXPECT_EQ(map->getLayer("first")->getTag(), 0);
    EXPECT_EQ(map->getLayer("hidden"), nullptr);
    // The empty layer draws nothing but keeps its place in the count.
    EXPECT_EQ(map->getLayer("third")->getTag(), 2);
    // The size comes from the map element, 12 * 32 by 10 * 32, not from the first layer.
    EXPECT_EQ(map->getContentSize(), Size(384, 320));
    map->setTag(7);
    EXPECT_EQ(map->getDescription(), "<TMXTiledMap | Tag = 7, Layers = 2");
    // The size in a layer's description is that of a tile, not the 10 x 10 cells of the layer.
    EXPECT_EQ(map->getLayer("first")->getDescription(), "<TMXLayer | tag = 0, size = 32,32>");
}

TEST_F(TMXTiledMapTest, ALayerDrawsFromTheLastTilesetHoldingItsFirstTile)
{
    // Both tilesets use the same image; only their first GIDs, 1 and 101, differ, and that is what
    // the test reads back to see which one was taken.
    const std::string tilesets = tiles(1) + tiles(101);
    struct Case
    {
        std::vector<uint32_t> gids;
        uint32_t firstGid;
    };
    // One GID from the later tileset is enough to select it: {5, 150} gives 101 although 5 comes
    // first. {5, 5} never reaches 101 and falls to the tileset at 1. In the last case the empty
    // cell doesn't decide anything, and the flip flag on 150 doesn't disturb the choice.
    for (const Case& tested :
         std::vector<Case>{{{5, 150}, 101}, {{5, 5}, 1}, {{0, 150 | TMXTileHorizontalFlag}, 101}})
    {
        TMXTiledMap* map =
            load(mapXml("orthogonal", 2, 1, 8, 8, tilesets + layerXml("l", 2, 1, tested.gids)));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getLayer("l")->getTileSet()->_firstGid, tested.firstGid);
    }
}

TEST_F(TMXTiledMapTest, TilePropertiesAreFoundByPlainGid)
{
    // Tile ids count from 0 within the tileset while GIDs start at firstgid, so with firstgid 1
    // the tile with id 1 is GID 2 and the one with id 2 is GID 3.
    TMXTiledMap* map = load(mapXml(
        "orthogonal", 1, 1, 8, 8,
        "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"tiles.png\"/>"
        "<tile id=\"1\"/><tile id=\"2\"><properties><property name=\"kind\" value=\"water\"/>"
        "</properties></tile></tileset>"
            + layerXml("l", 1, 1, {1})));
    // A tile element without properties still yields a map, an empty one. GID 1 has no tile
    // element at all and yields null, so callers can tell the two apart.
    EXPECT_EQ(map->getPropertiesForGID(2).getType(), Value::Type::MAP);
    EXPECT_TRUE(map->getPropertiesForGID(2).asValueMap().empty());
    EXPECT_EQ(map->getPropertiesForGID(3).asValueMap().at("kind").asString(), "water");
    EXPECT_TRUE(map->getPropertiesForGID(1).isNull());
    // The lookup doesn't strip flip flags: a GID read from a cell must have them masked off first,
    // or the properties of a flipped tile aren't found.
    EXPECT_TRUE(map->getPropertiesForGID(3 | int(TMXTileHorizontalFlag)).isNull());
}

TEST_F(TMXTiledMapTest, MapsThatCannotBeDrawnAreRefused)
{
    // One capture serves all three maps, so each check looks for wording that only its own case
    // produces.
    test::LogCapture log;
    EXPECT_EQ(load(mapXml("orthogonal", 2, 1, 8, 8,
                          test::tilesetXml(1, 8, 8, "missing.png") + layerXml("l", 2, 1, {1, 1}))),
              nullptr);
    EXPECT_TRUE(log.contains("missing.png: no such file")) << log.text();
    // Tiles wider than the image.
    EXPECT_EQ(load(mapXml("orthogonal", 2, 1, 8, 8,
                          test::tilesetXml(1, 64, 8, "tiles.png") + layerXml("l", 2, 1, {1, 1}))),
              nullptr);
    EXPECT_TRUE(log.contains("holds no whole tile")) << log.text();
    EXPECT_EQ(loadFast(mapXml("staggered", 4, 4, 8, 8, tiles() + layerXml("l", 4, 4, kPattern))),
              nullptr);
    EXPECT_TRUE(log.contains("staggered maps are drawn by the classic map")) << log.text();
}

// More tiles than a sprite batch holds: the classic map refuses the layer, the fast map draws it.
TEST_F(TMXTiledMapTest, LayersBeyondASpriteBatchDrawThroughTheFastMap)
{
    // 129 * 128 is 16512 cells, 128 more than the 16384 a batch holds. Only the last cell is
    // green, so seeing green proves that the very end of the layer was drawn.
    std::vector<uint32_t> gids(129 * 128, 1);
    gids.back() = 2;
    const std::string xml = mapXml("orthogonal", 129, 128, 8, 8,
                                   tiles() + layerXml("big", 129, 128, gids, LayerFormat::Zlib));
    test::LogCapture log;
    EXPECT_EQ(load(xml), nullptr);
    EXPECT_TRUE(log.contains("layer \"big\" has 16512 tiles, more than the 16384 a sprite batch "
                             "holds; the fast map (kite::experimental::TMXTiledMap) draws it"))
        << log.text();

    experimental::TMXTiledMap* map = loadFast(xml);
    ASSERT_NE(map, nullptr);
    experimental::TMXLayer* layer = map->getLayer("big");
    // Scrolled to the last tile (128, 127), which lies at the map's bottom right.
    map->setPosition(-128 * 8, 0);
    drawFrame(map);
    // At four corners a tile, 16512 tiles come to 66048 vertices, more than the 65536 that 16-bit
    // indices can address.
    EXPECT_TRUE(layer->usesWideIndices());
    // Points are in the layer's space: x = 1028 is the middle of column 128, y = 4 the middle of
    // the bottom row and y = 12 that of the row above, which is still red. Checking both catches a
    // last tile drawn in the wrong row.
    EXPECT_TRUE(showsAt(layer, Vec2(128 * 8 + 4, 4), test::kGreen));
    EXPECT_TRUE(showsAt(layer, Vec2(128 * 8 + 4, 12), test::kRed));
}

// Each orientation's 4 x 4 map shows every tile's colour at the centre of the place
// getPositionAt gives; then edits show at the next frame.
TEST_F(TMXTiledMapTest, ClassicMapsDrawEveryTileWhereItsPositionSays)
{
    struct Case
    {
        const char* orientation;
        int tileWidth, tileHeight;
        Vec2 nodePosition;
    };
    for (const Case& tested : std::vector<Case>{{"orthogonal", 8, 8, Vec2(0, 0)},
                                                {"isometric", 16, 8, Vec2(0, 0)},
                                                // Odd columns reach 4 below the node.
                                                {"hexagonal", 8, 8, Vec2(0, 8)}})
    {
        SCOPED_TRACE(tested.orientation);
        // Only the isometric case has tiles 16 wide. It draws diamonds with clear corners, since
        // the rectangles of neighbouring isometric tiles overlap and solid ones would cover each
        // other's colours.
        const bool isometric = tested.tileWidth == 16;
        TMXTiledMap* map =
            load(mapXml(tested.orientation, 4, 4, tested.tileWidth, tested.tileHeight,
                        (isometric ? diamonds() : tiles()) + layerXml("l", 4, 4, kPattern)));
        ASSERT_NE(map, nullptr);
        map->setPosition(tested.nodePosition);
        TMXLayer* layer = map->getLayer("l");
        const Vec2 centre(float(tested.tileWidth) / 2, float(tested.tileHeight) / 2);
        drawFrame(map);
        for (int cell = 0; cell < 16; ++cell)
        {
            // Cells run row by row: cell 6 is column 2, row 1. Its GID in kPattern is 1, which is
            // colour index 0, red. Cells with GID 0 have no colour and are skipped.
            const Vec2 tile(float(cell % 4), float(cell / 4));
            if (kPattern[size_t(cell)] != 0)
                EXPECT_TRUE(showsAt(layer, layer->getPositionAt(tile) + centre,
                                    test::kTileColours[kPattern[size_t(cell)] - 1]))
                    << cell;
        }

        // These edits follow a finished frame, so the second drawFrame must pick them up from a
        // layer that has already been drawn. Tile (0, 0) goes from red to yellow, (1, 0) from
        // green to nothing, and the blue tile at (3, 0) moves through its sprite.
        layer->setTileGID(4, Vec2(0, 0));
        layer->removeTileAt(Vec2(1, 0));
        Sprite* moved = layer->getTileAt(Vec2(3, 0));
        // Up, where no later tile draws over it.
        moved->setPosition(moved->getPosition() + Vec2(0, 8));
        drawFrame(map);
        EXPECT_TRUE(showsAt(layer, layer->getPositionAt(Vec2(0, 0)) + centre, test::kYellow));
        EXPECT_TRUE(
            showsAt(layer, layer->getPositionAt(Vec2(1, 0)) + centre, test::kOpaqueBlackRGB));
        // getPositionAt answers for the cell and not for the moved sprite, hence the added 8.
        EXPECT_TRUE(
            showsAt(layer, layer->getPositionAt(Vec2(3, 0)) + centre + Vec2(0, 8), test::kBlue));
    }
}

TEST_F(TMXTiledMapTest, TheFastMapDrawsTheSamePixels)
{
    for (const char* orientation : {"orthogonal", "isometric"})
    {
        SCOPED_TRACE(orientation);
        const bool isometric = std::string(orientation) == "isometric";
        const std::string xml =
            mapXml(orientation, 4, 4, isometric ? 16 : 8, 8,
                   (isometric ? diamonds() : tiles()) + layerXml("l", 4, 4, kPattern));
        // The classic frame has to be read back before the fast map is drawn, because both use the
        // same frame. The largest map, isometric with 4 x 4 tiles of 16 x 8, covers 64 x 32 pixels
        // and fits the area read. The comparison is exact, unlike showsAt, which allows a small
        // difference.
        drawFrame(load(xml));
        const std::vector<uint32_t> classic = test::readFrameRGBA(64, 48);
        experimental::TMXTiledMap* map = loadFast(xml);
        ASSERT_NE(map, nullptr);
        drawFrame(map);
        EXPECT_EQ(test::readFrameRGBA(64, 48), classic);
    }
}

// The quadrant tile under each flag combination, classic and fast: H swaps left and right, V top
// and bottom, and D with H turns it a quarter clockwise.
TEST_F(TMXTiledMapTest, FlipFlagsTurnTilesTheSameWayInBothMaps)
{
    const uint32_t h = TMXTileHorizontalFlag, v = TMXTileVerticalFlag, d = TMXTileDiagonalFlag;
    struct Case
    {
        uint32_t flags;
        // Top left, top right, bottom left, bottom right.
        uint32_t quadrants[4];
    };
    // For D with H, a quarter turn clockwise moves bottom left to top left, so blue comes first;
    // red moves to top right, green to bottom right and yellow to bottom left.
    const std::vector<Case> cases = {
        {0, {test::kRed, test::kGreen, test::kBlue, test::kYellow}},
        {h, {test::kGreen, test::kRed, test::kYellow, test::kBlue}},
        {v, {test::kBlue, test::kYellow, test::kRed, test::kGreen}},
        {h | v, {test::kYellow, test::kBlue, test::kGreen, test::kRed}},
        {d | h, {test::kBlue, test::kRed, test::kYellow, test::kGreen}},
    };
    for (const Case& tested : cases)
    {
        const std::string xml =
            mapXml("orthogonal", 1, 1, 8, 8,
                   tiles() + layerXml("l", 1, 1, {test::kQuadrantGid | tested.flags}));
        // Both kinds of map are handled as plain nodes, as only drawing and the description are
        // needed; the description in the trace tells which of them failed.
        for (Node* map : std::vector<Node*>{load(xml), loadFast(xml)})
        {
            SCOPED_TRACE(testing::Message()
                         << std::hex << tested.flags << " " << map->getDescription());
            drawFrame(map);
            // The single 8 x 8 tile has its corner at the node's origin, so 2 and 6 are the
            // middles of its halves. The top quadrants have y = 6 because y points up.
            EXPECT_TRUE(showsAt(map, Vec2(2, 6), tested.quadrants[0]));
            EXPECT_TRUE(showsAt(map, Vec2(6, 6), tested.quadrants[1]));
            EXPECT_TRUE(showsAt(map, Vec2(2, 2), tested.quadrants[2]));
            EXPECT_TRUE(showsAt(map, Vec2(6, 2), tested.quadrants[3]));
        }
    }
}

} // namespace
} // namespace kite
