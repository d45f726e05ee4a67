/*
 * Runs short Lua scripts and checks three kinds of outcome: the text a script returns, the message
 * of a call that is refused, and what a stepped frame leaves on screen. Lua globals carry state
 * from one script to the next, so the order of runs and of rows in a result table matters. Drawing
 * checks follow one path: a script puts a node in the scene, drawnVertices() steps a frame and
 * returns its count, and expectPixel() then reads the framebuffer that frame filled.
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "kite/render/Renderer.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/scene/TileMapFiles.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace kite {
namespace {

// Scripts that build layers, draw nodes and tile maps in a running scene on a 64 x 48 view of
// their own (one point per pixel, origin at the bottom left); the test steps frames and reads
// the framebuffer and the renderer's counts back.
class LayerDrawScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the director and the script runner used below come
        // from it. The view and projection are in place before the scene starts, so points in
        // scripts match pixels from the first frame.
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        director->setProjection(Director::ProjectionMode::TWO_D);
        // These globals serve the scripts of the tests below. The colour components run from 0 to
        // 1, as the draw node calls take them, while the layer scripts write theirs as 0 to 255.
        // The quad lists its corners in order around a 40 by 30 area.
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            red = {r = 1, g = 0, b = 0, a = 1}
            green = {r = 0, g = 1, b = 0, a = 1}
            quad = {{x = 10, y = 10}, {x = 50, y = 10}, {x = 50, y = 40}, {x = 10, y = 40}}
        )");
    }

    // Draws a frame of the running scene and gives the number of vertices it drew.
    long drawnVertices()
    {
        // The count belongs to the frame stepped here, so a script's changes must be made before
        // this call.
        stepFrames(1);
        return static_cast<long>(director->getRenderer()->getDrawnVertices());
    }

    // Reads the framebuffer as the last frame left it, so a test calls drawnVertices() first. On a
    // mismatch the pixel is printed in hex.
    void expectPixel(int x, int y, int red, int green, int blue, int tolerance = 8)
    {
        const std::uint32_t pixel = test::readPixelRGBA(x, y);
        EXPECT_TRUE(test::isNearRGB(pixel, red, green, blue, tolerance))
            << "at (" << x << ", " << y << "): " << std::hex << pixel;
    }
};

TEST_F(LayerDrawScriptTest, ColourLayersTakeNoneOneOrThreeArgumentsAndGradientsKeepTheirEnds)
{
    // Without a size the layer takes the view's 64 by 48. An opacity of 300 wraps to a byte: 300 -
    // 256 = 44. The gradient's start colour comes back with three components, so its a is nil.
    expectResults({
        {"local l = kt.LayerColor:create() local c, s = l:getColor(), l:getContentSize() "
         "return table.concat({c.r, c.g, c.b, l:getOpacity(), s.width, s.height}, ' ')",
         "0 0 0 0 64 48"},
        {"local l = kt.LayerColor:create({r = 10, g = 20, b = 30, a = 40}) "
         "local c, s = l:getColor(), l:getContentSize() "
         "return table.concat({c.r, c.g, c.b, l:getOpacity(), s.width, s.height}, ' ')",
         "10 20 30 40 64 48"},
        {"local s = kt.LayerColor:create({r = 10, g = 20, b = 30, a = 40}, 100, 50):"
         "getContentSize() return s.width .. ' ' .. s.height",
         "100 50"},
        {"local g = kt.LayerGradient:create() g:setStartOpacity(300) return g:getStartOpacity()",
         "44"},
        {"local g = kt.LayerGradient:create() g:setStartColor({r = 1, g = 2, b = 3}) "
         "local c = g:getStartColor() return table.concat({c.r, c.g, c.b, tostring(c.a)}, ' ')",
         "1 2 3 nil"},
    });
    expectErrors({
        {"kt.LayerColor:create({r = 1, g = 1, b = 1, a = 1}, 1)",
         "kt.LayerColor:create has wrong number of arguments: 2, was expecting 1"},
        {"kt.LayerColor:create('red')",
         "kt.LayerColor:create has wrong number of arguments: 1, was expecting 1"},
        {"kt.LayerGradient:create({r = 1, g = 1, b = 1, a = 1})",
         "kt.LayerGradient:create has wrong number of arguments: 1, was expecting 3"},
    });
}

TEST_F(LayerDrawScriptTest, AMultiplexHoldsTheLayerArgumentsAndLeavesOtherValuesOut)
{
    // Each value stands between two real layers and must take up no place, so b is always the
    // second layer. A plain node is left out like nil or a number, as it is no layer.
    for (const char* between : {"nil", "5", "kt.Node:create()"})
    {
        SCOPED_TRACE(between);
        run(std::string("a, b = kt.Layer:create(), kt.Layer:create() "
                        "multiplex = kt.LayerMultiplex:create(a, ")
            + between + ", b)");
        // The Lua table counts from 1 and switchTo() from 0. Entry 1 is the layer now showing: a
        // at first, then b after switchTo(1).
        EXPECT_EQ(eval("return multiplex:getChildren()[1] == a"), "true");
        EXPECT_EQ(eval("multiplex:switchTo(1) return multiplex:getChildren()[1] == b"), "true");
        // A third layer would sit at index 2.
        EXPECT_EQ(eval("multiplex:switchTo(2) return multiplex:getChildren()[1] == b"), "true");
    }
    // A file handle is a userdata that the bindings did not make, and unlike the values above it
    // raises an error.
    expectErrors({
        {"kt.LayerMultiplex:create(kt.Layer:create(), io.stdout, kt.Layer:create())",
         "error in tolua_kite_LayerMultiplex_create \n"},
    });
}

TEST_F(LayerDrawScriptTest, DrawNodeMethodsCountTheirArgumentsAndCheckPointCountsFirst)
{
    run("draw = kt.DrawNode:create() p = {x = 1, y = 1}");
    // Several of these calls pass the right number of arguments and are refused for a value, yet
    // the message still speaks of the number, as in "3, was expecting 3". drawLine reports a bad
    // colour with a different text.
    expectErrors({
        {"draw:drawCircle(p, 1, 0, 8, false, 1, red)",
         "kt.DrawNode:drawCircle has wrong number of arguments: 7, was expecting 8 \n"},
        {"draw:drawSolidCircle(p, 1, 0, 8, 1, red)",
         "kt.DrawNode:drawSolidCircle has wrong number of arguments: 6, was expecting 7 \n"},
        {"draw:drawRect(p, p, 1)",
         "kt.DrawNode:drawRect has wrong number of arguments: 3, was expecting 3 \n"},
        {"draw:drawLine(p, p, 'red')",
         "invalid arguments in function 'lua_kite_DrawNode_drawLine'"},
        {"draw:drawSolidPoly(quad, 0, red)",
         "kt.DrawNode:drawSolidPoly has wrong number of arguments: 3, was expecting 3 \n"},
        // A negative count is refused before anything is allocated for it.
        {"draw:drawSolidPoly(quad, -1, red)",
         "kt.DrawNode:drawSolidPoly has wrong number of arguments: 3, was expecting 3 \n"},
        {"draw:drawPolygon(quad, -1, red, 1, green)",
         "kt.DrawNode:drawPolygon has wrong number of arguments: 5, was expecting 5\n"},
    });
    // Counts beyond the table return at once, with nothing drawn.
    expectResults({
        {"return select('#', draw:drawSolidPoly(quad, 4294967295, red))", "0"},
        {"return select('#', draw:drawPolygon(quad, 5, red, 1, green))", "0"},
        {"return select('#', draw:drawPoints(quad, 1e300, red))", "0"},
        {"return select('#', draw:drawCardinalSpline({}, 0.5, 8, red))", "0"},
        {"return select('#', draw:drawCatmullRom({}, 8, red))", "0"},
    });
    // The node joins the scene only now, so a single frame shows whether any call above left
    // something in it.
    run("scene:addChild(draw)");
    EXPECT_EQ(drawnVertices(), 0);
}

TEST_F(LayerDrawScriptTest, APolygonFromAPointTableFillsAndOutlinesItsQuad)
{
    run("draw = kt.DrawNode:create() scene:addChild(draw) "
        "draw:drawPolygon(quad, 4, red, 1, green)");
    // The fill takes two triangles, 6 vertices, and the outline two triangles for each of four
    // edges, 24 more.
    EXPECT_EQ(drawnVertices(), 30);
    expectPixel(30, 25, 255, 0, 0);
    // This pixel lies on the bottom edge, where the outline covers the fill; it gets a wider
    // tolerance than the flat areas.
    expectPixel(30, 10, 0, 255, 0, 80);
    expectPixel(5, 5, 0, 0, 0);

    // Clearing first means that the vertices counted next come from the spline alone.
    run("draw:clear() draw:drawCatmullRom(quad, 8, green)");
    EXPECT_GT(drawnVertices(), 0);
}

TEST_F(LayerDrawScriptTest, FourPointRectanglesOutlineTheQuadrilateralThroughThem)
{
    // The half coordinates run the lines through pixel centres. The top side is shorter than the
    // bottom one, so the shape differs from its bounding box.
    run("draw = kt.DrawNode:create() scene:addChild(draw) draw:drawRect("
        "{x = 10.5, y = 10.5}, {x = 50.5, y = 10.5}, {x = 40.5, y = 40.5}, {x = 20.5, y = 40.5}, "
        "green)");
    // Four sides, each a line of two vertices.
    EXPECT_EQ(drawnVertices(), 8);
    expectPixel(30, 10, 0, 255, 0);
    expectPixel(30, 40, 0, 255, 0);
    // On the top edge of the bounding box but right of the top side's end at 40.5, so it stays
    // black unless a box is drawn instead.
    expectPixel(48, 40, 0, 0, 0);
    expectPixel(30, 25, 0, 0, 0);
}

TEST_F(LayerDrawScriptTest, SetBlendFuncTakesTwoNumbersOrHandsATableToTheGeneratedForm)
{
    for (const char* make :
         {"kt.Sprite:create()", "kt.DrawNode:create()", "kt.LayerColor:create()"})
    {
        SCOPED_TRACE(make);
        run(std::string("object = ") + make);
        // The return value tells the two forms apart: two numbers return nothing, a table returns
        // the object itself. Each read must directly follow its own set.
        expectResults({
            {"return select('#', object:setBlendFunc(770, 771))", "0"},
            {"local f = object:getBlendFunc() return f.src .. ' ' .. f.dst", "770 771"},
            {"return object:setBlendFunc({src = 1, dst = 0}) == object", "true"},
            {"local f = object:getBlendFunc() return f.src .. ' ' .. f.dst", "1 0"},
        });
    }
}

TEST_F(LayerDrawScriptTest, ATileMapFromScriptsDrawsItsQuadsAndReadsItsCells)
{
    test::TileMapFiles files;
    run("tiles, map = '" + files.tiles + "', '" + files.map + "'");
    expectResults({
        {"return kt.TileMapAtlas:create(tiles, map .. '.missing', 16, 16)", "nil"},
        {"atlas = kt.TileMapAtlas:create(tiles, map, 16, 16) return tolua.type(atlas)",
         "kt.TileMapAtlas"},
        {"local c = atlas:getTileAt({x = 3, y = 0}) return c.r .. ' ' .. c.g .. ' ' .. c.b",
         "2 0 0"},
    });
    // More quads asked for than the atlas holds: the three it has are drawn.
    run("atlas:setQuadsToDraw(1000) scene:addChild(atlas)");
    // Each quad is two triangles, 6 vertices, so three quads give 18.
    EXPECT_EQ(drawnVertices(), 3 * 6);
    expectPixel(8, 8, 0, 255, 0);
    // With tiles 16 wide, x = 56 is the middle of column 3, the cell read above as 2 0 0.
    expectPixel(56, 8, 0, 0, 255);

    // A map made with new and never given its files has no atlas: it draws nothing.
    run("atlas:removeFromParent() scene:addChild(kt.TileMapAtlas:new())");
    // The first atlas has left the scene, so its 18 vertices cannot hide what the empty one does.
    EXPECT_EQ(drawnVertices(), 0);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0);
}

TEST_F(LayerDrawScriptTest, ASceneListsItsLayersMenusDrawNodesAndTileMapsUnderTheirOwnClasses)
{
    test::TileMapFiles files;
    run("tiles, map = '" + files.tiles + "', '" + files.map + "'");
    // The camera comes first although no script adds it: the scene already holds it. The rest
    // follow in the order added, and the layer inside the multiplex is missing because only direct
    // children are listed.
    EXPECT_EQ(
        eval(R"(
        for _, child in ipairs({
            kt.Layer:create(), kt.LayerColor:create(), kt.LayerGradient:create(),
            kt.LayerMultiplex:create(kt.Layer:create()), kt.Menu:create(kt.MenuItemFont:create('a')),
            kt.DrawNode:create(), kt.TileMapAtlas:create(tiles, map, 16, 16),
        }) do scene:addChild(child) end
        local types = {}
        for _, child in ipairs(scene:getChildren()) do types[#types + 1] = tolua.type(child) end
        return table.concat(types, ' ')
    )"),
        "kt.Camera kt.Layer kt.LayerColor kt.LayerGradient kt.LayerMultiplex kt.Menu kt.DrawNode "
        "kt.TileMapAtlas");
}

} // namespace
} // namespace kite
