#include "kite/actions/FadeOutBLTiles.h"
#include "kite/actions/FadeOutDownTiles.h"
#include "kite/actions/FadeOutTRTiles.h"
#include "kite/actions/JumpTiles3D.h"
#include "kite/actions/ShakyTiles3D.h"
#include "kite/actions/ShatteredTiles3D.h"
#include "kite/actions/ShuffleTiles.h"
#include "kite/actions/SplitRows.h"
#include "kite/actions/TurnOffTiles.h"
#include "tests/actions/GridTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

namespace kite::test {
namespace {

using TiledGridEffectTest = GridFixture;

// The order a shuffle of `count` tiles gives right after srand(seed).
std::vector<unsigned int> expectedOrder(unsigned int count, unsigned int seed)
{
    std::srand(seed);
    std::vector<unsigned int> order(count);
    std::iota(order.begin(), order.end(), 0u);
    for (int k = int(count) - 1; k >= 0; --k)
        std::swap(order[size_t(k)], order[size_t(std::rand() % (k + 1))]);
    return order;
}

TEST_F(TiledGridEffectTest, TurnOffTilesHidesItsOrderFromTheFront)
{
    const std::vector<unsigned int> order = expectedOrder(16, 0);
    for (int run = 0; run < 2; ++run)
    {
        TurnOffTiles* action = TurnOffTiles::create(1, Size(4, 4));
        for (float time : {0.0f, 0.5f, 1.0f})
        {
            SCOPED_TRACE(testing::Message() << "run " << run << " at " << time);
            runAt(action, time);
            const unsigned int hidden = unsigned(16 * time);
            for (unsigned int n = 0; n < 16; ++n)
            {
                const TileQuad tile = tileAt(int(order[n] / 4), int(order[n] % 4));
                EXPECT_EQ(isHidden(tile), n < hidden) << "cell " << order[n];
            }
        }
    }
}

TEST_F(TiledGridEffectTest, SeedMinusOneGoesOnWithTheSharedSequence)
{
    expectedOrder(16, 5);
    const int predicted = std::rand();

    std::srand(5);
    runAt(TurnOffTiles::create(1, Size(4, 4), 0xFFFFFFFFu), 0.0f);
    EXPECT_EQ(std::rand(), predicted);
}

TEST_F(TiledGridEffectTest, ShuffledTilesLandOnTheirDestinations)
{
    ShuffleTiles* shuffle = ShuffleTiles::create(1, Size(4, 3), 7);
    EXPECT_EQ(shuffle->getDelta(Size(1, 1)), Size(0, 0)) << "before the start";
    runAt(shuffle, 1.0f);
    const Vec2 step = tiledGrid()->getStep();
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            const Size delta = shuffle->getDelta(Size(float(i), float(j)));
            const TileQuad rest = tiledGrid()->restTileAt(Vec2(float(i), float(j)));
            const TileQuad moved = tileAt(i, j);
            EXPECT_EQ(moved.bl.x - rest.bl.x, float(int(delta.width * step.x)));
            EXPECT_EQ(moved.tr.y - rest.tr.y, float(int(delta.height * step.y)));
        }
    }
    EXPECT_EQ(shuffle->getDelta(Size(4, 0)), Size(0, 0)) << "outside the grid";
}

TEST_F(TiledGridEffectTest, FadeOutTilesHideShrinkAndKeepByDistance)
{
    runAt(FadeOutTRTiles::create(1, Size(10, 10)), 0.0f);
    EXPECT_EQ(tiledGrid()->getMesh().vertices, tiledGrid()->getMesh().restVertices);

    FadeOutTRTiles* fade = FadeOutTRTiles::create(1, Size(10, 10));
    runAt(fade, 0.5f);
    EXPECT_TRUE(isHidden(tileAt(0, 0)));
    const float shrink = (1 - std::pow(0.6f, 6.0f)) * 0.5f * tiledGrid()->getStep().x;
    EXPECT_NEAR(tileAt(3, 3).bl.x, 3 * tiledGrid()->getStep().x + shrink, 1e-4f);
    EXPECT_TRUE(sameTile(tileAt(9, 9), tiledGrid()->restTileAt(Vec2(9, 9))));

    fade->update(1.0f);
    EXPECT_FALSE(isHidden(tileAt(9, 9)));
    EXPECT_FALSE(sameTile(tileAt(9, 9), tiledGrid()->restTileAt(Vec2(9, 9))));

    FadeOutBLTiles* fromTop = FadeOutBLTiles::create(1, Size(4, 4));
    FadeOutDownTiles* down = FadeOutDownTiles::create(1, Size(4, 4));
    for (float time : {0.0f, 0.5f, 1.0f})
    {
        runAt(fromTop, time);
        EXPECT_FALSE(isHidden(tileAt(0, 0))) << time;
        runAt(down, time);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(isHidden(tileAt(i, 0))) << time;
    }
}

TEST_F(TiledGridEffectTest, MovingTilesStartAtRestAndSplitRowsLeaveTheWindow)
{
    runAt(JumpTiles3D::create(1, Size(4, 3), 2, 30), 0.0f);
    const GridMesh& mesh = tiledGrid()->getMesh();
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        EXPECT_NEAR(mesh.vertices[i], mesh.restVertices[i], 1e-4f);

    runAt(SplitRows::create(1, 3), 1.0f);
    EXPECT_EQ(tileAt(0, 0).bl.x, -64.0f);
    EXPECT_EQ(tileAt(0, 1).bl.x, 64.0f);
    EXPECT_EQ(tileAt(0, 2).tr.x, 0.0f);
}

TEST_F(TiledGridEffectTest, ShakingDrawsPerCornerAndShattersOnce)
{
    for (bool shakeZ : {false, true})
    {
        std::srand(3);
        for (int draw = 0; draw < 4 * (shakeZ ? 12 : 8); ++draw)
            std::rand();
        const int predicted = std::rand();
        std::srand(3);
        runAt(ShakyTiles3D::create(1, Size(2, 2), 4, shakeZ), 0.5f);
        EXPECT_EQ(std::rand(), predicted) << "shake z " << shakeZ;
    }

    ShatteredTiles3D* shatter = ShatteredTiles3D::create(1, Size(4, 3), 5, false);
    runAt(shatter, 0.1f);
    EXPECT_NE(tiledGrid()->getMesh().vertices, tiledGrid()->getMesh().restVertices);
    node->setGrid(nullptr);
    runAt(shatter, 0.2f);
    EXPECT_EQ(tiledGrid()->getMesh().vertices, tiledGrid()->getMesh().restVertices);
}

TEST_F(TiledGridEffectTest, TileCallsBeforeTheStartOrOutsideDoNothing)
{
    FadeOutTRTiles* fade = FadeOutTRTiles::create(1, Size(4, 3));
    fade->turnOffTile(Vec2(1, 1));
    fade->transformTile(Vec2(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(fade->testFunc(Size(2, 2), 0.5f), std::pow(4.0f / 3.5f, 6.0f));

    runAt(fade, 0.0f);
    fade->turnOffTile(Vec2(4, 0));
    fade->turnOffTile(Vec2(-1, 2));
    EXPECT_EQ(tiledGrid()->getMesh().vertices, tiledGrid()->getMesh().restVertices);
}

} // namespace
} // namespace kite::test
