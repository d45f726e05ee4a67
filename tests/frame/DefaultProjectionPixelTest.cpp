// The Director's default (3D) projection on a full-size window: the plane z = 0 shows one point per
// pixel, so flat art is drawn as its files hold it, and tiles meet without seams.
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/tilemaps/TileMapFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kite {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;

class DefaultProjectionPixelTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        test::DirectorFixture::SetUp();
        // Eight bits a channel, so the frame holds the art's colours as they are.
        savedAttrs = GLView::getGLContextAttrs();
        GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
        GLViewImpl* view = GLViewImpl::createWithRect("projection", Rect(0, 0, kWidth, kHeight));
        ASSERT_TRUE(view->isOpenGLReady());
        ASSERT_TRUE(view->getEAGLView()->makeCurrent());
        director->setOpenGLView(view);
        director->setClearColor(Color4F(0, 0, 0, 1));
        ASSERT_EQ(director->getProjection(), Director::ProjectionMode::THREE_D);
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = test::tileMapFolder(std::string("projection-") + info->name());
    }

    void TearDown() override
    {
        test::DirectorFixture::TearDown();
        GLView::setGLContextAttrs(savedAttrs);
    }

    // The pixel the frame shows at (x, y), y from the bottom.
    std::uint32_t shown(int x, int y) const { return frame[size_t(y) * kWidth + size_t(x)]; }

    void readFrame() { frame = test::readFrameRGBA(kWidth, kHeight); }

    GLContextAttrs savedAttrs{};
    std::string folder;
    std::vector<std::uint32_t> frame;
};

// Pixel art in which every pixel differs from its neighbours, opaque so its colours load as written.
std::uint32_t artPixel(int x, int y)
{
    const std::uint32_t hash = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u);
    return (hash * 2654435761u) | 0xFFu;
}

TEST_F(DefaultProjectionPixelTest, PixelArtAtScaleOneShowsEveryPixelAsItsFileHasIt)
{
    constexpr int kArtWidth = 64, kArtHeight = 128;
    test::writePng(folder + "art.png", kArtWidth, kArtHeight, artPixel);
    Scene* scene = Scene::create();
    Sprite* art = Sprite::create(folder + "art.png");
    ASSERT_NE(art, nullptr);
    // Near the top right corner, where any difference of scale from 1 moves pixels the most.
    art->setAnchorPoint(Vec2(0, 0));
    const int left = kWidth - kArtWidth - 16, bottom = kHeight - kArtHeight - 16;
    art->setPosition(float(left), float(bottom));
    scene->addChild(art);
    director->runWithScene(scene);
    stepFrames(1);
    readFrame();

    int wrong = 0;
    for (int y = 0; y < kArtHeight; ++y)
        for (int x = 0; x < kArtWidth; ++x)
            wrong += shown(left + x, bottom + kArtHeight - 1 - y) != artPixel(x, y);
    EXPECT_EQ(wrong, 0) << "of " << kArtWidth * kArtHeight << " pixels";
}

// A 16 px tile whose edge rows and columns have colours of their own: a seam shows as a column or
// row of the clear colour, or of a neighbouring tile's edge where a tile's own should be.
std::uint32_t tileTexel(int x, int y)
{
    if (x == 0)
        return test::kRed;
    if (x == 15)
        return test::kBlue;
    if (y == 0)
        return test::kYellow;
    if (y == 15)
        return test::kCyan;
    return test::kGreen;
}

TEST_F(DefaultProjectionPixelTest, TilesMovedByEveryWholePixelShowNoSeam)
{
    constexpr int kTile = 16;
    // Two tiles more than the window each way, so every offset still covers it.
    constexpr int kColumns = kWidth / kTile + 2, kRows = kHeight / kTile + 2;
    test::writePng(folder + "tile.png", kTile, kTile, tileTexel);
    const std::string xml =
        test::mapXml("orthogonal", kColumns, kRows, kTile, kTile,
                     test::tilesetXml(1, kTile, kTile, "tile.png")
                         + test::layerXml("ground", kColumns, kRows,
                                          std::vector<uint32_t>(size_t(kColumns) * kRows, 1)));
    Scene* scene = Scene::create();
    TMXTiledMap* map = TMXTiledMap::createWithXML(xml, folder);
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    director->runWithScene(scene);

    for (int offset = 0; offset < 2 * kTile; ++offset)
    {
        map->setPosition(float(-offset), float(-offset));
        stepFrames(1);
        readFrame();
        int wrong = 0, firstColumn = -1, firstRow = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                // The map's rows count from its top, a whole number of tiles above its bottom.
                const int texelX = (x + offset) % kTile;
                const int texelY = kTile - 1 - (y + offset) % kTile;
                if (shown(x, y) == tileTexel(texelX, texelY))
                    continue;
                if (wrong++ == 0)
                {
                    firstColumn = x;
                    firstRow = y;
                }
            }
        EXPECT_EQ(wrong, 0) << "offset " << offset << ": first at column " << firstColumn
                            << ", row " << firstRow;
    }
}

} // namespace
} // namespace kite
