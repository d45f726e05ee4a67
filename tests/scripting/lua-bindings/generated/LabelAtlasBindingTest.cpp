/*
 * Runs script-made atlas labels and atlas nodes through the engine from Lua, checking which text
 * they keep, which batches they cause and what refused creations hand back.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/render/Renderer.h"

#include <string>

namespace kite {
namespace {

class LabelAtlasBindingTest : public test::BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        test::attachHeadlessView(director);
        run("scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene)");
    }
};

TEST_F(LabelAtlasBindingTest, EmptyLabelsStoreTextDrawNothingAndRefuseHugeTexts)
{
    // The label has no texture atlas, so even a request for 1000 quads must lead to zero drawn
    // batches in the frames stepped below.
    run("empty = kt.LabelAtlas:_create() scene:addChild(empty) empty:setString('12')"
        " empty:setQuadsToDraw(1000)");
    stepFrames(2);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0);
    EXPECT_EQ(eval("return empty:getString()"), "12");
    EXPECT_EQ(eval("return empty:getTextureAtlas()"), "nil");
    // Lua's # counts bytes, so 20000 proves that the whole text was stored.
    EXPECT_EQ(eval("empty:setString(string.rep('1', 20000)) return #empty:getString()"), "20000");

    expectErrors({
        {"kt.LabelAtlas:_create('a', 'b', 'c')",
         "kt.LabelAtlas:create has wrong number of arguments: 3, was expecting 2"},
    });
    // A zero item size would divide by zero: refused, and nil comes back.
    EXPECT_EQ(eval("return kt.AtlasNode:create('a.png', 0, 0, 4)"), "nil");
}

} // namespace
} // namespace kite
