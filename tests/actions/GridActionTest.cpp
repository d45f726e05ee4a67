#include "kite/actions/ReuseGrid.h"
#include "kite/actions/ReverseTime.h"
#include "kite/actions/ShakyTiles3D.h"
#include "kite/actions/StopGrid.h"
#include "kite/actions/Waves3D.h"
#include "tests/actions/GridTestSupport.h"
#include "tests/support/LogCapture.h"

namespace kite::test {
namespace {

using GridActionTest = GridFixture;

Waves3D* waves(const Size& size = Size(4, 3))
{
    return Waves3D::create(1, size, 1, 6);
}

TEST_F(GridActionTest, FirstEffectInstallsAnActiveGridOfItsKindAndSize)
{
    waves()->startWithTarget(node);
    ASSERT_NE(grid3D(), nullptr);
    EXPECT_TRUE(grid3D()->isActive());
    EXPECT_EQ(grid3D()->getGridSize(), Size(4, 3));
}

TEST_F(GridActionTest, NextEffectReplacesAnActiveGridThatIsNotKept)
{
    waves()->startWithTarget(node);
    GridBase* first = node->getGrid();
    first->retain();
    const unsigned int heldByNode = first->getReferenceCount();

    waves()->startWithTarget(node);
    EXPECT_NE(node->getGrid(), first);
    EXPECT_TRUE(node->getGrid()->isActive());
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(first->getReferenceCount(), heldByNode - 1) << "the node let the old grid go";
    first->release();
}

TEST_F(GridActionTest, ReuseGridKeepsTheGridForThatManyEffects)
{
    waves()->startWithTarget(node);
    GridBase* kept = node->getGrid();
    grid3D()->setVertexAt(Vec2(1, 1), Vec3(1, 2, 3));
    ReuseGrid::create(2)->startWithTarget(node);
    EXPECT_EQ(kept->getReuseGrid(), 2);

    waves()->startWithTarget(node);
    EXPECT_EQ(node->getGrid(), kept);
    EXPECT_EQ(kept->getReuseGrid(), 1);
    EXPECT_EQ(grid3D()->restVertexAt(Vec2(1, 1)), Vec3(1, 2, 3)) << "went on from the pose";
    waves()->startWithTarget(node);
    EXPECT_EQ(node->getGrid(), kept);
    EXPECT_EQ(kept->getReuseGrid(), 0);
    waves()->startWithTarget(node);
    EXPECT_NE(node->getGrid(), kept);
}

TEST_F(GridActionTest, GridInstantsOnlyTouchAnActiveGrid)
{
    StopGrid::create()->startWithTarget(node);
    EXPECT_EQ(node->getGrid(), nullptr);

    waves()->startWithTarget(node);
    GridBase* grid = node->getGrid();
    grid->setActive(false);
    ReuseGrid::create(3)->startWithTarget(node);
    EXPECT_EQ(grid->getReuseGrid(), 0);

    grid->setActive(true);
    StopGrid::create()->startWithTarget(node);
    EXPECT_FALSE(grid->isActive());
    EXPECT_EQ(node->getGrid(), grid) << "stopped, still installed";
}

TEST_F(GridActionTest, ReverseIsAReverseTimeOfACopy)
{
    Waves3D* forwards = waves(Size(5, 2));
    ActionInterval* backwards = forwards->reverse();
    ASSERT_NE(dynamic_cast<ReverseTime*>(backwards), nullptr);
    EXPECT_FLOAT_EQ(backwards->getDuration(), 1.0f);
    backwards->startWithTarget(node);
    EXPECT_EQ(node->getGrid()->getGridSize(), Size(5, 2));
}

TEST_F(GridActionTest, TargetsThatAreNoNodeGridGetNothing)
{
    Node* plain = Node::create();
    LogCapture log;
    for (Node* target : {plain, static_cast<Node*>(nullptr)})
    {
        Waves3D* action = waves();
        action->startWithTarget(target);
        action->update(0.5f);
        StopGrid::create()->startWithTarget(target);
        ReuseGrid::create(1)->startWithTarget(target);
    }
    EXPECT_TRUE(log.contains("runs on a NodeGrid only"));
}

TEST_F(GridActionTest, AKeptGridOfTheOtherKindIsNotWritten)
{
    runAt(ShakyTiles3D::create(1, Size(4, 3), 5, true), 0.5f);
    TiledGrid3D* tiles = tiledGrid();
    ASSERT_NE(tiles, nullptr);
    const std::vector<float> shaken = tiles->getMesh().vertices;
    ReuseGrid::create(1)->startWithTarget(node);

    runAt(waves(), 0.25f);
    EXPECT_EQ(node->getGrid(), tiles);
    EXPECT_EQ(tiles->getMesh().vertices, shaken);
    EXPECT_EQ(tiles->getReuseGrid(), 1) << "not reused by an effect of the other kind";
}

TEST_F(GridActionTest, CreatorsRefuseSizesTheirGridRefuses)
{
    LogCapture log;
    EXPECT_EQ(Waves3D::create(1, Size(0, 3), 1, 5), nullptr);
    EXPECT_EQ(Waves3D::create(1, Size(300, 300), 1, 5), nullptr);
    EXPECT_EQ(ShakyTiles3D::create(1, Size(129, 128), 1, false), nullptr);
    EXPECT_NE(Waves3D::create(1, Size(129, 128), 1, 5), nullptr);
}

} // namespace
} // namespace kite::test
