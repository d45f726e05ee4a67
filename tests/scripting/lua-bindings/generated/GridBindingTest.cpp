// The generated script classes of the grids, the NodeGrid and the grid actions, driven from Lua in
// the real engine.
#include "kite/scene/Grid3D.h"
#include "kite/scene/NodeGrid.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <cstdlib>

namespace kite {
namespace {

class GridBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // Grids capture into textures: they need the GL context of a view.
        test::attachHeadlessView(director);
        run("grid = kt.NodeGrid:create() grid:retain()");
    }

    void TearDown() override
    {
        run("grid:release()");
        ManualBindingTest::TearDown();
    }
};

TEST_F(GridBindingTest, ErrorTexts)
{
    expectErrors({
        {"kt.Waves3D:create(2, {width = 15, height = 10}, 5)",
         "kt.Waves3D:create has wrong number of arguments: 3, was expecting 4\n "},
        {"kt.Waves3D:create(2, {width = 15, height = 10}, 'x', 40)",
         "invalid arguments in function 'lua_kite_Waves3D_create'"},
        {"kt.TurnOffTiles:create(1)",
         "kt.TurnOffTiles:create has wrong number of arguments: 1, was expecting 2"},
        {"kt.FadeOutTRTiles:create(1, {width = 2, height = 2}):testFunc({width = 1})",
         "kt.FadeOutTRTiles:testFunc has wrong number of arguments: 1, was expecting 2 \n"},
        {"kt.PageTurn3D:create(1)",
         "kt.PageTurn3D:create has wrong number of arguments: 1, was expecting 2\n "},
    });
    // The generated bindings of these classes name the calling line first; the calls above do not.
    expectErrorsWithPosition({
        {"kt.GridBase:create({width = 2, height = 2}, nil)",
         "kt.GridBase:create has wrong number of arguments: 2, was expecting 3"},
        {"kt.Grid3D:create({width = 2, height = 2}):initWithSize({width = 2, height = 2}, 'x', "
         "true)",
         "kt.GridBase:initWithSize has wrong number of arguments: 3, was expecting 3 \n"},
        {"kt.NodeGrid:create(1)",
         "kt.NodeGrid:create has wrong number of arguments: 1, was expecting 0\n "},
    });
}

TEST_F(GridBindingTest, CreatorsAndAccessorsConvertTheirArguments)
{
    EXPECT_EQ(eval("local w = kt.Waves3D:create(2, {width = 15, height = 10}, 5, 40) "
                   "return w:getAmplitude() .. ' ' .. w:getAmplitudeRate()"),
              "40 1");
    EXPECT_EQ(eval("local p = kt.Lens3D:create(1, {width = 4, height = 3}, {x = 100}, 10)"
                   ":getPosition() return p.x .. ' ' .. p.y"),
              "100 0");
    EXPECT_EQ(eval("return tolua.type(kt.TurnOffTiles:create(1, {width = 4, height = 4})) .. ' ' "
                   ".. tolua.type(kt.TurnOffTiles:create(1, {width = 4, height = 4}, 7))"),
              "kt.TurnOffTiles kt.TurnOffTiles");
    EXPECT_EQ(eval("local r = kt.Ripple3D:create(1, {width = 4, height = 3}, {x = 0, y = 0}, 10, "
                   "1, 5) local same = r:setPosition({x = 3, y = 4}) == r "
                   "local a, b = r:getPosition(), r:getPosition() "
                   "return tostring(same) .. ' ' .. a.x .. ' ' .. a.y .. ' ' .. tostring(a ~= b)"),
              "true 3 4 true");
    // The size table's fields are width and height: x and y read as column 0, row 0.
    EXPECT_EQ(eval("local f = kt.FadeOutTRTiles:create(1, {width = 4, height = 4}) "
                   "return f:testFunc({x = 1, y = 2}, 0.5) == f:testFunc({width = 0, height = 0}, "
                   "0.5)"),
              "true");
    EXPECT_EQ(eval("local s = kt.ShakyTiles3D:create(1, {width = 2, height = 2}, 1, false) "
                   "local a, b = s:getGrid(), s:getGrid() "
                   "return tolua.type(a) .. ' ' .. tostring(a ~= b)"),
              "kt.TiledGrid3D true");
    EXPECT_EQ(eval("return kt.SplitRows:create(1, 4.7):getGrid():getGridSize().height"), "4");
}

TEST_F(GridBindingTest, LensConcaveTakesNilAsFalse)
{
    NodeGrid* target = NodeGrid::create();
    object_to_luaval(L, "kt.NodeGrid", target);
    lua_setglobal(L, "target");
    EXPECT_EQ(
        eval("local lens = kt.Lens3D:create(1, {width = 4, height = 3}, {x = 32, y = 24}, 20) "
             "lens:setConcave(true) local same = lens:setConcave(nil) == lens "
             "lens:startWithTarget(target) lens:update(0.1) return tostring(same)"),
        "true");
    // A convex lens lifts the point under its centre.
    auto* lensGrid = dynamic_cast<Grid3D*>(target->getGrid());
    ASSERT_NE(lensGrid, nullptr);
    EXPECT_GT(lensGrid->vertexAt(Vec2(2, 1)).z, 0.0f);
}

TEST_F(GridBindingTest, SizesAndTexturesTheGridsCannotTakeGiveNil)
{
    EXPECT_EQ(eval("return tostring(kt.Waves3D:create(1, {width = 0, height = 3}, 1, 5))"), "nil");
    EXPECT_EQ(eval("return tostring(kt.Waves3D:create(1, {width = 300, height = 300}, 1, 5))"),
              "nil");
    EXPECT_EQ(
        eval("return tostring(kt.Shaky3D:create(1, {width = 2, height = 2}, 0, false) ~= nil)"),
        "true");
    EXPECT_EQ(eval("return tostring(kt.GridBase:create({width = 2, height = 2}, nil, false))"),
              "nil");
    EXPECT_EQ(eval("return tostring(kt.Grid3D:new():setActive(true):isActive())"), "false");
}

TEST_F(GridBindingTest, AnEffectOnANodeGridInstallsItsGrid)
{
    run("waves = kt.Waves3D:create(1, {width = 4, height = 3}, 1, 5) "
        "waves:startWithTarget(grid) waves:update(0.5)");
    EXPECT_EQ(
        eval("local g = grid:getGrid() return tolua.type(g) .. ' ' .. tostring(g:isActive())"),
        "kt.Grid3D true");
    // Playing the effect backwards is no grid action any more; it comes back as what it is.
    EXPECT_EQ(eval("return tolua.type(waves:reverse())"), "kt.ActionInterval");
    EXPECT_EQ(eval("return tolua.type(kt.GridAction.reverse(waves))"), "kt.ActionInterval");

    // A 4 x 3 grid grown to 8 x 6 rebuilds its mesh and draws cleanly.
    run("grid:getGrid():setGridSize({width = 8, height = 6}) grid:visit()");
    EXPECT_EQ(eval("return grid:getGrid():getStep().x"), "8");

    // Neither the node nor its parent can be its own target.
    run("local parent = kt.Node:create() parent:addChild(grid) grid:setTarget(grid) "
        "grid:setTarget(parent) parent:visit() grid:removeFromParent()");
}

TEST_F(GridBindingTest, SeedsPassTheirBitsUnchanged)
{
    // 4294967295 is the seed -1: the process's sequence goes on instead of restarting. The
    // sequence is read here rather than through math.random, which only Lua 5.1 draws from it.
    std::srand(9);
    for (int i = 0; i < 16; ++i)
        std::rand();
    const int next = std::rand();
    std::srand(9);
    run("kt.ShuffleTiles:create(1, {width = 4, height = 4}, 4294967295):startWithTarget(grid)");
    EXPECT_EQ(std::rand(), next);
}

} // namespace
} // namespace kite
