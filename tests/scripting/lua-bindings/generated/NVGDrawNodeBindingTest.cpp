/*
 * Runs short Lua snippets against one kt.NVGDrawNode and then reads the native node's shape,
 * points, radius, colour and flags to see what the binding passed on. SetUp leaves the node, a
 * colour and a list of three points as Lua globals for the tests, and node() reaches the same
 * object from C++. Earlier calls leave their state on the node, so the loop that expects an empty
 * node runs after a clear().
 */
#include "kite/scene/vector/NVGDrawNode.h"
#include "tests/scripting/lua-bindings/generated/ExtensionBindingFixture.h"

namespace kite {
namespace {

using namespace kite::extension;

class NVGDrawNodeBindingTest : public test::ExtensionBindingTest
{
protected:
    // The script takes its own reference with retain(), as no parent holds the node; TearDown
    // gives back exactly that one.
    void SetUp() override
    {
        ExtensionBindingTest::SetUp();
        run(R"(
            node = kt.NVGDrawNode:create() node:retain()
            red = {r = 1, g = 0, b = 0, a = 1}
            three = {{x = 0, y = 0}, {x = 10, y = 0}, {x = 10, y = 10}}
        )");
    }

    // The release is itself a script, so it comes before the base class's teardown, while run()
    // can still be used.
    void TearDown() override
    {
        run("node:release()");
        ExtensionBindingTest::TearDown();
    }

    NVGDrawNode* node() { return native<NVGDrawNode>("node"); }
};

TEST_F(NVGDrawNodeBindingTest, MethodsReturnNothingAndCountErrorsNameTheMethod)
{
    // select('#', ...) counts the returned values, so "0" tells no result apart from a single nil,
    // which would count as 1.
    expectResults({
        {"return select('#', node:drawLine({x = 0, y = 0}, {x = 1, y = 1}, red))", "0"},
        {"return select('#', node:clear())", "0"},
        {"return tolua.type(node)", "kt.NVGDrawNode"},
        {"node:setPosition(3, 4) return node:getPositionX()", "3"},
    });
    // Nothing to chain onto.
    EXPECT_NE(errorOf("node:drawLine({x = 0, y = 0}, {x = 1, y = 1}, red):clear()")
                  .find("attempt to index a nil value"),
              std::string::npos);
    // Each error names the calling line first, as the other modules' do.
    expectErrorsWithPosition({
        {"node:drawRect({x = 0, y = 0})",
         "kt.NVGDrawNode:drawRect has wrong number of arguments: 1, was expecting 5 \n"},
        {"node:drawArc({x = 0, y = 0}, 1, 2, 3, 4)",
         "kt.NVGDrawNode:drawArc has wrong number of arguments: 5, was expecting 6 \n"},
        {"node:setLineWidth()",
         "kt.NVGDrawNode:setLineWidth has wrong number of arguments: 0, was expecting 1 \n"},
        {"node:setLineWidth({})", "invalid arguments in function "
                                  "'lua_kite_extension_nanovg_NVGDrawNode_setLineWidth'"},
    });
}

TEST_F(NVGDrawNodeBindingTest, ShapesReachTheNodeAsTheEngineTakesThem)
{
    run("node:drawCircle({x = 5, y = 6}, 7, 0.5, 12, true, 1, 1, red)");
    EXPECT_EQ(node()->getShape(), NVGDrawNode::Shape::CIRCLE);
    EXPECT_EQ(node()->getPoints(), std::vector<Vec2>{Vec2(5, 6)});
    EXPECT_EQ(node()->getRadius(), 7);
    // A colour table without an a field gets alpha 0, so white arrives as (1, 1, 1, 0).
    run("node:drawCircle({x = 5, y = 6}, 7, {r = 1, g = 1, b = 1})");
    EXPECT_EQ(node()->getStrokeColor(), Color4F(1, 1, 1, 0));

    run("node:drawRect({x = 1, y = 2, width = 3, height = 4}, red)");
    EXPECT_EQ(node()->getRects(), std::vector<Rect>{Rect(1, 2, 3, 4)});
}

TEST_F(NVGDrawNodeBindingTest, PointArraysAreReadUpToTheCountAndNoFurther)
{
    // A count of 4 for a list of 3 draws nothing, and the shape stays NONE. With 3 the same list
    // is taken whole.
    run("node:drawPolygon(three, 4, false, red)");
    EXPECT_EQ(node()->getShape(), NVGDrawNode::Shape::NONE);
    run("node:drawPolygon(three, 3, false, red)");
    EXPECT_EQ(node()->getShape(), NVGDrawNode::Shape::POLY);
    EXPECT_EQ(node()->getPoints().size(), 3u);
    EXPECT_FALSE(node()->isClosed());

    run("node:clear()");
    for (const char* call : {
             "node:drawSolidPolygon(three, red)",
             "node:drawSolidPolygon(three, -5, red)",
             "node:drawSolidPolygon(three, 0, red)",
             "node:setPoints(three, 2147483648)",
             "node:drawPoints(three, 4294967295, red)",
             "node:drawPoints({{x = 1}, 'x', {y = 2}}, 3, red)",
             "node:drawPoints(5, 1, red)",
             "node:setPoints(three)",
         })
    {
        EXPECT_EQ(errorOf(call), "(no error)") << call;
        EXPECT_TRUE(node()->getPoints().empty()) << call;
        EXPECT_EQ(node()->getShape(), NVGDrawNode::Shape::NONE) << call;
    }
    // The count is cut, not rounded: 2.9 reads two points.
    run("node:drawSolidPolygon(three, 2.9, red)");
    EXPECT_EQ(node()->getPoints().size(), 2u);
    EXPECT_TRUE(node()->isFill());
    run("node:setPoints(three, 3)");
    EXPECT_EQ(node()->getPoints().size(), 3u);
    // A count below the list's length is allowed: 1 takes only (0, 0) and replaces the three
    // points set just before.
    run("node:drawPoints(three, 1, red)");
    EXPECT_EQ(node()->getShape(), NVGDrawNode::Shape::POINTS);
    EXPECT_EQ(node()->getPoints(), std::vector<Vec2>{Vec2(0, 0)});
}

} // namespace
} // namespace kite
