/*
 * Loads map files from disk and checks that they draw like stored reference pictures. For each
 * file the classic map is drawn first, then, unless the map is hexagonal, the fast one, and both
 * are held against the same picture. The comparison samples one point per filled tile, so small
 * differences at tile edges don't matter.
 */
#include "kite/platform/Image.h"
#include "kite/runtime/Value.h"
#include "kite/tilemaps/TMXLayer.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/tilemaps/experimental/TMXLayer.h"
#include "kite/tilemaps/experimental/TMXTiledMap.h"
#include "tests/tilemaps/TileMapFrameFixture.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kite {
namespace {

// The macro is joined to "maps/" without a separator, so its value has to end with a slash.
const std::string kMaps = std::string(KITE_TILED_MAPS) + "maps/";

// The reference picture's pixel as 0xRRGGBBAA, row 0 at its top.
uint32_t referencePixel(const Image& picture, int x, int y)
{
    // The offset assumes four bytes a pixel without padding between rows, so the picture must
    // decode to RGBA.
    const unsigned char* p =
        picture.getData() + (size_t(y) * size_t(picture.getWidth()) + size_t(x)) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

class TiledMapsTest : public test::TileMapFrameFixture
{
protected:
    // Draws the map with its bottom-left corner where the picture's is, and compares the colour
    // at every non-empty tile's centre with the picture's at the same point of the map.
    void expectLikeTheReference(const std::string& name, Node* map,
                                const std::function<Vec2(const Vec2&)>& positionAt,
                                const std::function<uint32_t(const Vec2&)>& gidAt, float bottom);
};

// Positions and GIDs come in as functions because the classic and the fast layer are separate
// types. A failed ASSERT here ends only this helper; the calling test goes on.
void TiledMapsTest::expectLikeTheReference(const std::string& name, Node* map,
                                           const std::function<Vec2(const Vec2&)>& positionAt,
                                           const std::function<uint32_t(const Vec2&)>& gidAt,
                                           float bottom)
{
    Image picture;
    ASSERT_TRUE(
        picture.initWithImageFile(std::string(KITE_TILED_MAPS) + "reference/" + name + ".png"));
    map->setPosition(0, bottom);
    drawFrame(map);
    int compared = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const Vec2 tile{float(x), float(y)};
            if (gidAt(tile) == 0)
                continue;
            // Half of a 16 x 8 tile is (8, 4). The position is converted to world space after the
            // map has been moved, so the result already includes the bottom offset.
            const Vec2 centre = map->convertToWorldSpace(positionAt(tile) + Vec2(8, 4));
            // The frame counts rows from the bottom and the picture from the top, so the row is
            // mirrored: in a picture 32 high, y = 4 reads row 27.
            const uint32_t expected =
                referencePixel(picture, int(centre.x), picture.getHeight() - 1 - int(centre.y));
            EXPECT_TRUE(test::isNearRGB(test::readPixelRGBA(int(centre.x), int(centre.y)),
                                        int(expected >> 24), int(expected >> 16 & 0xFF),
                                        int(expected >> 8 & 0xFF)))
                << name << " tile " << x << "," << y;
            ++compared;
        }
    // Without this count, a layer that loaded empty would skip every cell and pass. The maps fill
    // 13 of their 16 cells.
    EXPECT_EQ(compared, 13) << name;
}

TEST_F(TiledMapsTest, MapsSavedByTiledDrawAsTheirReferencePictures)
{
    for (const char* orientation : {"orthogonal", "isometric", "hexagonal"})
        for (const char* format : {"zlib", "xml"})
        {
            // One name, such as "isometric-xml", selects both the map file and its reference
            // picture.
            const std::string name = std::string(orientation) + "-" + format;
            SCOPED_TRACE(name);
            // Odd hexagonal columns reach half a tile below the map's node.
            const float bottom = std::string(orientation) == "hexagonal" ? 4 : 0;
            TMXTiledMap* map = TMXTiledMap::create(kMaps + name + ".tmx");
            ASSERT_NE(map, nullptr);
            TMXLayer* layer = map->getLayer("ground");
            // A known cell is checked before drawing, so that a decoding error shows up apart from
            // a drawing error.
            EXPECT_EQ(layer->getTileGIDAt(Vec2(3, 1)), 2u);
            const ValueMap spawn = map->getObjectGroup("things")->getObject("spawn");
            EXPECT_EQ(spawn.at("x").asFloat(), 16);
            EXPECT_EQ(spawn.at("y").asFloat(), 16);
            expectLikeTheReference(
                name, map, [layer](const Vec2& t) { return layer->getPositionAt(t); },
                [layer](const Vec2& t) { return layer->getTileGIDAt(t); }, bottom);
            // Only hexagonal maps have a bottom other than 0, so this leaves them to the classic
            // map; the fast map is compared for orthogonal and isometric ones.
            if (bottom != 0)
                continue;
            experimental::TMXTiledMap* fast =
                experimental::TMXTiledMap::create(kMaps + name + ".tmx");
            ASSERT_NE(fast, nullptr);
            experimental::TMXLayer* fastLayer = fast->getLayer("ground");
            expectLikeTheReference(
                name, fast, [fastLayer](const Vec2& t) { return fastLayer->getPositionAt(t); },
                [fastLayer](const Vec2& t) { return fastLayer->getTileGIDAt(t); }, 0);
        }
}

} // namespace
} // namespace kite
