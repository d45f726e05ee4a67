#include "kite/actions/FlipX3D.h"
#include "kite/actions/FlipY3D.h"
#include "kite/actions/Lens3D.h"
#include "kite/actions/Liquid.h"
#include "kite/actions/PageTurn3D.h"
#include "kite/actions/Ripple3D.h"
#include "kite/actions/Shaky3D.h"
#include "kite/actions/ShakyTiles3D.h"
#include "kite/actions/ShatteredTiles3D.h"
#include "kite/actions/Twirl.h"
#include "kite/actions/Waves.h"
#include "kite/actions/Waves3D.h"
#include "tests/actions/GridTestSupport.h"

#include <cmath>

namespace kite::test {
namespace {

using Grid3DEffectTest = GridFixture;

TEST_F(Grid3DEffectTest, WaveEffectsMoveWhatTheirFormulasSay)
{
    // Two waves at a quarter put the phase at pi: the origin stays at depth 0.
    runAt(Waves3D::create(1, Size(4, 3), 2, 10), 0.25f);
    EXPECT_NEAR(pointAt(0, 0).z, 0.0f, 1e-4f);

    // With one wave at a quarter the phase is pi / 2.
    runAt(Ripple3D::create(1, Size(4, 3), Vec2(32, 16), 16, 1, 10), 0.25f);
    EXPECT_EQ(pointAt(1, 1), Vec3(16, 16, 0)) << "a point at the radius is outside";
    EXPECT_NEAR(pointAt(2, 1).z, std::sin(1.5707964f + 1.6f) * 10, 1e-4f) << "full factor";

    runAt(Waves::create(1, Size(4, 3), 1, 10, false, false), 0.25f);
    EXPECT_EQ(grid3D()->getMesh().vertices, grid3D()->getMesh().restVertices);

    runAt(Waves::create(1, Size(4, 3), 1, 10, false, true), 0.25f);
    const Vec3 moved = pointAt(1, 1);
    EXPECT_NEAR(moved.x, 16 + std::sin(1.5707964f + 0.16f) * 10, 1e-4f);
    EXPECT_EQ(moved.y, 16.0f);
    EXPECT_EQ(moved.z, 0.0f);
}

TEST_F(Grid3DEffectTest, LiquidLeavesTheBorderAlone)
{
    Liquid* liquid = Liquid::create(1, Size(1, 1), 1, 10);
    liquid->startWithTarget(node);
    grid3D()->setVertexAt(Vec2(1, 1), Vec3(9, 9, 9));
    liquid->update(0.25f);
    EXPECT_EQ(pointAt(1, 1), Vec3(9, 9, 9)) << "no interior point, nothing written";

    runAt(Liquid::create(1, Size(4, 3), 1, 10), 0.25f);
    EXPECT_EQ(pointAt(0, 1), Vec3(0, 16, 0));
    EXPECT_NE(pointAt(1, 1), Vec3(16, 16, 0));
}

TEST_F(Grid3DEffectTest, LensIsComputedOnlyAfterItMoves)
{
    Lens3D* lens = Lens3D::create(1, Size(4, 3), Vec2(32, 24), 20);
    runAt(lens, 0.1f);
    EXPECT_GT(pointAt(2, 1).z, 0.0f);

    const Vec3 marker(1, 2, 3);
    grid3D()->setVertexAt(Vec2(2, 1), marker);
    lens->setPosition(Vec2(32 + 1e-7f, 24));
    lens->setLensEffect(2.0f);
    lens->update(0.2f);
    EXPECT_EQ(pointAt(2, 1), marker) << "no move, no new lens";

    lens->setPosition(Vec2(30, 24));
    lens->update(0.3f);
    EXPECT_NE(pointAt(2, 1), marker);
}

TEST_F(Grid3DEffectTest, FlipsTurnTheCellOver)
{
    FlipX3D* flip = FlipX3D::create(1);
    runAt(flip, 0.0f);
    EXPECT_EQ(grid3D()->getMesh().vertices, grid3D()->getMesh().restVertices);

    flip->update(1.0f);
    // sin(pi) in single precision is just below 0, so the depth moves by one whole unit.
    EXPECT_NEAR(pointAt(0, 0).x, 64, 1e-3f);
    EXPECT_EQ(pointAt(0, 0).z, 1.0f);
    EXPECT_NEAR(pointAt(0, 1).x, 64, 1e-3f);
    EXPECT_NEAR(pointAt(1, 0).x, 0, 1e-3f);
    EXPECT_EQ(pointAt(1, 1).z, -1.0f);

    // Turned over top to bottom: the bottom corners end at the top, the top ones at 0.
    runAt(FlipY3D::create(1)->clone(), 1.0f);
    EXPECT_NEAR(pointAt(0, 0).y, 48, 1e-3f);
    EXPECT_EQ(pointAt(1, 0).z, 1.0f);
    EXPECT_NEAR(pointAt(1, 1).y, 0, 1e-3f);
    EXPECT_EQ(pointAt(0, 1).z, -1.0f);
    EXPECT_NEAR(pointAt(1, 1).x, 64, 1e-3f);
}

TEST_F(Grid3DEffectTest, TwirlKeepsTheGridMiddleAndClonesStartAtFullRate)
{
    runAt(Twirl::create(1, Size(4, 4), Vec2(10, 10), 2, 5), 0.3f);
    EXPECT_EQ(pointAt(2, 2), Vec3(32, 24, 0));
    EXPECT_NE(pointAt(0, 0), Vec3(0, 0, 0));

    Waves3D* waves = Waves3D::create(1, Size(4, 3), 1, 10);
    waves->setAmplitudeRate(0.5f);
    EXPECT_FLOAT_EQ(waves->clone()->getAmplitudeRate(), 1.0f);
}

TEST_F(Grid3DEffectTest, PageTurnFollowsTheCone)
{
    PageTurn3D* turn = PageTurn3D::create(1, Size(4, 3));
    runAt(turn, 0.0f);
    ASSERT_NE(grid3D(), nullptr);
    EXPECT_TRUE(grid3D()->getNeedDepthTestForBlit());
    for (int i = 0; i <= 4; ++i)
    {
        for (int j = 0; j <= 3; ++j)
        {
            const Vec3 rest = grid3D()->restVertexAt(Vec2(float(i), float(j)));
            EXPECT_NEAR(pointAt(i, j).x, rest.x, 1e-3f);
            EXPECT_NEAR(pointAt(i, j).y, rest.y, 1e-3f);
            EXPECT_EQ(pointAt(i, j).z, 0.5f);
        }
    }

    // Until a quarter the apex stays at -100; by the end it has dropped to -381.25. At the end
    // every point lies on the axis at its distance from the apex.
    turn->update(1.0f);
    EXPECT_EQ(pointAt(4, 0).x, 0.0f);
    EXPECT_NEAR(pointAt(4, 0).y, -381.25f + std::hypot(64.0f, 381.25f), 1e-3f);
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(std::isnan(pointAt(i, 3).y));

    turn->update(0.25f);
    const float sinTheta = std::sin(1.5707964f - 0.5f * 1.5707964f);
    const float distance = std::hypot(64.0f, 100.0f);
    const float beta = std::asin(64.0f / distance) / sinTheta;
    EXPECT_NEAR(pointAt(4, 0).x, distance * sinTheta * std::sin(beta), 1e-3f);
    EXPECT_EQ(pointAt(0, 2).x, 0.0f) << "x = 0 stays on the axis";

    // Close to the end, beta passes pi for the far corner, which is put on the axis.
    turn->update(0.99f);
    EXPECT_EQ(pointAt(4, 0).x, 0.0f);
}

TEST_F(Grid3DEffectTest, ShakingWithoutARangeLeavesTheRestPose)
{
    runAt(Shaky3D::create(1, Size(4, 3), 0, true), 0.5f);
    EXPECT_EQ(grid3D()->getMesh().vertices, grid3D()->getMesh().restVertices);
    for (GridAction* tiled :
         {static_cast<GridAction*>(ShakyTiles3D::create(1, Size(4, 3), 0, true)),
          static_cast<GridAction*>(ShatteredTiles3D::create(1, Size(4, 3), -2, true))})
    {
        runAt(tiled, 0.5f);
        EXPECT_EQ(tiledGrid()->getMesh().vertices, tiledGrid()->getMesh().restVertices);
    }
}

} // namespace
} // namespace kite::test
