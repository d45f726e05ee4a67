#pragma once

#include "kite/scene/Node.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"
#include "tests/tilemaps/TileMapFixtures.h"

#include <cmath>
#include <string>

namespace kite::test {

// The tile colours of the tileset "tiles.png" (8 x 8 tiles), by GID from 1.
constexpr uint32_t kTileColours[] = {kRed, kGreen, kBlue, kYellow};
// GID 5 of "tiles.png": a tile of four quadrants, red top left, green top right, blue bottom
// left and yellow bottom right.
constexpr uint32_t kQuadrantGid = 5;

// A pixel frame with a folder holding the tilesets the maps of a test draw from: "tiles.png",
// and "diamonds.png", isometric 16 x 8 tiles whose corners are transparent, one per tile colour.
class TileMapFrameFixture : public PixelFrameFixture
{
protected:
    void SetUp() override
    {
        PixelFrameFixture::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = tileMapFolder(std::string(info->test_suite_name()) + "-" + info->name());
        writePng(folder + "tiles.png", 40, 8, [](int x, int y) {
            if (x < 32)
                return kTileColours[x / 8];
            const bool left = x - 32 < 4;
            const bool top = y < 4;
            return top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
        });
        writePng(folder + "diamonds.png", 64, 8, [](int x, int y) {
            const float dx = std::abs(float(x % 16) + 0.5f - 8) / 8;
            const float dy = std::abs(float(y) + 0.5f - 4) / 4;
            return dx + dy <= 1 ? kTileColours[x / 16] : kClear;
        });
    }

    std::string tiles(int firstGid = 1) const { return tilesetXml(firstGid, 8, 8, "tiles.png"); }
    std::string diamonds() const { return tilesetXml(1, 16, 8, "diamonds.png"); }

    // Whether the frame shows the colour at a point of the node's space, after drawing it.
    static bool showsAt(Node* node, const Vec2& point, uint32_t colour)
    {
        const Vec2 world = node->convertToWorldSpace(point);
        const uint32_t pixel = readPixelRGBA(int(world.x), int(world.y));
        return isNearRGB(pixel, int(colour >> 24), int(colour >> 16 & 0xFF),
                         int(colour >> 8 & 0xFF));
    }

    // Sides of whole + 0.9 cells hold as many whole cells as the layer's tiles, so the size is
    // taken; a tile at (width, height) then lies outside and is refused, the tile at `kept` still
    // reads `gid`, and `drawn` draws. For the sprite-batch and the fast layer alike.
    template <class Layer>
    void expectFractionalSidesKeepTheirCells(Layer* layer, const Vec2& kept, uint32_t gid,
                                             Node* drawn)
    {
        const Size whole = layer->getLayerSize();
        const Size fractional(whole.width + 0.9f, whole.height + 0.9f);
        layer->setLayerSize(fractional);
        EXPECT_EQ(layer->getLayerSize(), fractional);
        const Vec2 past(whole.width, whole.height);
        LogCapture log;
        EXPECT_EQ(layer->getTileGIDAt(past), 0u);
        layer->setTileGID(1, past);
        EXPECT_TRUE(log.contains("setTileGID: tile (" + std::to_string(int(past.x)) + ", "
                                 + std::to_string(int(past.y)) + ") is outside the layer"))
            << log.text();
        EXPECT_EQ(layer->getTileGIDAt(kept), gid);
        drawFrame(drawn);
        layer->setLayerSize(whole);
    }

    std::string folder;
};

} // namespace kite::test
