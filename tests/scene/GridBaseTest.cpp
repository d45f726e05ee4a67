/*
 * Checks grid meshes, capture textures and draw statistics against a 64 x 48 window, so the
 * expected steps and vertices are that window divided by the grid size. Each test builds its grids
 * through the create functions and reads back the step, the mesh or the rest pose; only the last
 * also constructs one without initialising it. Content scale is set before the grid that depends
 * on it is created. Tests that expect a refusal start capturing the log first, so that the message
 * is caught.
 */
#include "kite/scene/Grid3D.h"
#include "kite/scene/TiledGrid3D.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerCustom.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>
#include "tests/support/SceneWithoutDirector.h"

namespace kite::test {
namespace {

using GridBaseTest = SceneWithoutDirector;

TEST_F(GridBaseTest, OwnTextureIsTheWindowRaisedToPowersOfTwo)
{
    // The 64 x 48 window gives a 64 x 64 texture, because 48 is raised to the next power of two.
    // The content size stays 64 x 48, and the step comes from it: 64 / 4 and 48 / 3 are both 16.
    GridBase* grid = GridBase::create(Size(4, 3));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(grid->getTexture()->getPixelsHigh(), 64);
    EXPECT_EQ(grid->getTexture()->getContentSizeInPixels(), Size(64, 48));
    EXPECT_EQ(grid->getStep(), Vec2(16, 16));
    EXPECT_FALSE(grid->isActive());

    // At scale 2 the window is 128 x 96 pixels, and 96 is raised to 128.
    setContentScaleFactor(2);
    GridBase* sharp = GridBase::create(Size(4, 3));
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->getTexture()->getPixelsWide(), 128);
    EXPECT_EQ(sharp->getTexture()->getPixelsHigh(), 128);
}

TEST_F(GridBaseTest, StepIsTheTextureContentInPointsPerCell)
{
    setContentScaleFactor(2);
    std::vector<unsigned char> zeros(1024 * 1024 * 4, 0);
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(zeros.data(), ssize_t(zeros.size()), PixelFormat::RGBA8888,
                                      1024, 1024, Size(1024, 1024)));
    // The step follows the content, not the 1024 x 1024 storage: 960 x 640 pixels at scale 2 are
    // 480 x 320 points, and 480 / 15 = 320 / 10 = 32.
    texture->setContentSizeInPixels(Size(960, 640));
    GridBase* grid = GridBase::create(Size(15, 10), texture, false);
    texture->release();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getStep(), Vec2(32, 32));
}

TEST_F(GridBaseTest, MeshLayoutsOfBothKinds)
{
    Grid3D* grid = Grid3D::create(Size(1, 1));
    ASSERT_NE(grid, nullptr);
    // Neighbouring cells share corners here, so a 1 x 1 grid has 2 x 2 points of three floats
    // each.
    EXPECT_EQ(grid->getMesh().vertices.size(), 4u * 3);
    EXPECT_EQ(grid->getMesh().indices, (std::vector<GLushort>{0, 2, 1, 2, 3, 1}));
    // Point (1, 0) is index 2: columns outer.
    EXPECT_EQ(grid->restVertexAt(Vec2(1, 0)), Vec3(64, 0, 0));

    TiledGrid3D* tiled = TiledGrid3D::create(Size(2, 1));
    ASSERT_NE(tiled, nullptr);
    // Tiles share no corners: each owns four vertices, so the second tile's indices start at 4.
    EXPECT_EQ(tiled->getMesh().vertices.size(), 8u * 3);
    EXPECT_EQ(tiled->getMesh().indices,
              (std::vector<GLushort>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    const TileQuad second = tiled->restTileAt(Vec2(1, 0));
    EXPECT_EQ(second.bl, Vec3(32, 0, 0));
    EXPECT_EQ(second.tr, Vec3(64, 48, 0));
}

TEST_F(GridBaseTest, FlippedTextureCoordinatesCountFromTheContentTop)
{
    Grid3D* grid = Grid3D::create(Size(4, 3));
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->getMesh().texCoords[1], 0.0f);
    // The address of the vertex data is kept to reveal whether the next call reallocates the mesh.
    const float* arrays = grid->getMesh().vertices.data();

    grid->setTextureFlipped(false);
    EXPECT_EQ(grid->getMesh().vertices.data(), arrays) << "the same value rebuilds nothing";

    grid->setTextureFlipped(true);
    // Point (0, 0) at y = 0 reads the content's top row: 48 / 64.
    EXPECT_FLOAT_EQ(grid->getMesh().texCoords[1], 0.75f);
}

TEST_F(GridBaseTest, ReuseFoldsThePoseWhileTheCountLasts)
{
    Grid3D* grid = Grid3D::create(Size(2, 2));
    ASSERT_NE(grid, nullptr);
    // This moves the current pose only; the rest pose stays at the step, (64 / 2, 48 / 2), until a
    // reuse folds the moved point into it.
    grid->setVertexAt(Vec2(1, 1), Vec3(5, 6, 7));

    grid->reuse();
    EXPECT_EQ(grid->restVertexAt(Vec2(1, 1)), Vec3(32, 24, 0)) << "count 0 changes nothing";

    // Each effective reuse spends one of the count, which leaves 1 of 2 below.
    grid->setReuseGrid(2);
    grid->reuse();
    EXPECT_EQ(grid->restVertexAt(Vec2(1, 1)), Vec3(5, 6, 7));
    EXPECT_EQ(grid->getReuseGrid(), 1);
}

TEST_F(GridBaseTest, SwitchingOffReappliesTheProjectionEvenWhenAlreadyOff)
{
    Grid3D* grid = Grid3D::create(Size(2, 2));
    ASSERT_NE(grid, nullptr);
    int changes = 0;
    auto* listener = EventListenerCustom::create(FrameLoop::EVENT_PROJECTION_CHANGED,
                                                 [&](EventCustom*) { ++changes; });
    eventDispatcher->addEventListenerWithFixedPriority(listener, 1);
    grid->setActive(false);
    EXPECT_EQ(changes, 1);
    // The listener captures a local by reference, so it must be gone before the test returns.
    eventDispatcher->removeEventListener(listener);
}

TEST_F(GridBaseTest, OnlyTheTiledGridCountsItsBlitInTheStatistics)
{
    Grid3D* grid = Grid3D::create(Size(4, 3));
    TiledGrid3D* tiled = TiledGrid3D::create(Size(4, 3));
    ASSERT_TRUE(grid && tiled);

    renderer->clearDrawStats();
    grid->blit();
    EXPECT_EQ(renderer->getDrawnBatches(), 0);
    EXPECT_EQ(renderer->getDrawnVertices(), 0);

    tiled->blit();
    EXPECT_EQ(renderer->getDrawnBatches(), 1);
    // Six indices for each of the 4 x 3 tiles, 72 in all.
    EXPECT_EQ(renderer->getDrawnVertices(), 6 * 4 * 3);
}

TEST_F(GridBaseTest, SizesBeyondTheMeshOrTheIndicesAreRefused)
{
    struct Case
    {
        Size size;
        bool grid3D;
        bool tiled;
    };
    // Indices are 16-bit, so a mesh may hold at most 65536 vertices. Grid3D needs (w + 1) x (h +
    // 1): 255 x 255 gives exactly 65536, 256 x 255 gives 65792. TiledGrid3D needs 4 x w x h: 128 x
    // 128 just fits, 129 x 128 gives 66048. Zero, negative and fractional sizes fail for both.
    const Case cases[] = {
        {Size(4, 3), true, true},       {Size(0, 3), false, false},
        {Size(3, -1), false, false},    {Size(1.5f, 2), false, false},
        {Size(255, 255), true, false},  {Size(256, 255), false, false},
        {Size(128, 128), true, true},   {Size(129, 128), true, false},
        {Size(300, 300), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
        EXPECT_EQ(Grid3D::isValidGridSize(c.size), c.grid3D);
        EXPECT_EQ(TiledGrid3D::isValidGridSize(c.size), c.tiled);
    }

    LogCapture log;
    EXPECT_EQ(Grid3D::create(Size(0, 3)), nullptr);
    EXPECT_EQ(TiledGrid3D::create(Size(300, 300)), nullptr);
    EXPECT_TRUE(log.contains("not possible"));
}

TEST_F(GridBaseTest, NewGridSizeRebuildsStepAndMesh)
{
    Grid3D* grid = Grid3D::create(Size(4, 3));
    ASSERT_NE(grid, nullptr);
    grid->setGridSize(Size(8, 6));
    EXPECT_EQ(grid->getStep(), Vec2(8, 8));
    // 8 x 6 cells have 9 x 7 points, and six indices per cell.
    EXPECT_EQ(grid->getMesh().vertices.size(), 9u * 7 * 3);
    EXPECT_EQ(grid->getMesh().indices.size(), 6u * 8 * 6);

    LogCapture log;
    // A refused size leaves the previous one in force.
    grid->setGridSize(Size(0, 6));
    EXPECT_EQ(grid->getGridSize(), Size(8, 6));
    EXPECT_TRUE(log.contains("not possible"));
}

TEST_F(GridBaseTest, NullTextureAndUninitialisedGridsAreRefused)
{
    LogCapture log;
    EXPECT_EQ(GridBase::create(Size(4, 3), nullptr, false), nullptr);
    EXPECT_TRUE(log.contains("needs a texture"));

    // Constructed without initialisation, this grid stays off when switched on, and the draw calls
    // below must return even so.
    auto* bare = new Grid3D();
    bare->setActive(true);
    EXPECT_FALSE(bare->isActive());
    bare->beforeDraw();
    bare->blit();
    bare->afterDraw(nullptr);
    bare->release();
    EXPECT_TRUE(log.contains("cannot be switched on"));
}

} // namespace
} // namespace kite::test
