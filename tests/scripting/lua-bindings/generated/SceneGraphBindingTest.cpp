/*
 * Lua chunks call the bindings of nodes, scenes, actions and the director, and the tests compare
 * the returned text or the error text. They pin how Lua values convert to C++ arguments, what
 * comes back, and the exact wording when a call is refused. Globals set by run() stay available to
 * the later eval() calls of a test, so many checks build on the state left by earlier ones. The
 * last fixture adds a headless view, so that a scene started by a script can be drawn and read
 * back.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/scene/Node.h"
#include "tests/support/HeadlessGL.h"

#include <string>
#include <vector>

namespace kite {
namespace {

using test::BindingTest;

TEST_F(BindingTest, NodeErrorTexts)
{
    // One global node serves the whole table. Calls on an object end their count message with a
    // space and a line break, calls on a class with a line break and a space, and the comparison
    // includes both.
    run("node = kt.Node:create()");
    // A colon call passes the object or class as a hidden first value, which the count leaves out.
    // kt.Node.create(), written with a dot, passes nothing, so its count is 0 - 1 = -1.
    const std::vector<ErrorCase> cases = {
        // The object check on a number given as the object.
        {"kt.Node.setTag(5, 1)", "error in function 'lua_kite_Node_setTag'.\n     argument #1 is "
                                 "'number'; 'kt.Node' expected.\n"},
        {"node:setTag()", "kt.Node:setTag has wrong number of arguments: 0, was expecting 1 \n"},
        {"node:setTag({})", "invalid arguments in function 'lua_kite_Node_setTag'"},
        {"node:setVisible('yes')", "invalid arguments in function 'lua_kite_Node_setVisible'"},
        // Overloads report the method's fixed count, also when the count matched but nothing converted.
        {"node:setPosition('a', 'b')",
         "kt.Node:setPosition has wrong number of arguments: 2, was expecting 1 \n"},
        {"node:setPosition(1, 2, 3)",
         "kt.Node:setPosition has wrong number of arguments: 3, was expecting 1 \n"},
        {"node:addChild(kt.Node:create(), 'front')",
         "kt.Node:addChild has wrong number of arguments: 2, was expecting 3 \n"},
        {"node:removeAllChildren(1, 2)",
         "kt.Node:removeAllChildren has wrong number of arguments: 2, was expecting 0 \n"},
        {"node:setOnExitCallback()",
         "kt.Node:setOnExitCallback has wrong number of arguments: 0, was expecting 1 \n"},
        {"kt.Node.create()",
         "kt.Node:create has wrong number of arguments: -1, was expecting 0\n "},
        {"kt.Scene:createWithSize(1)",
         "invalid arguments in function 'lua_kite_Scene_createWithSize'"},
        {"kt.Follow:create()",
         "kt.Follow:create has wrong number of arguments: 0, was expecting 1\n "},
        {"kt.Speed:create(nil)",
         "kt.Speed:create has wrong number of arguments: 1, was expecting 2\n "},
        {"kt.ActionManager:new():addAction(nil, node)",
         "kt.ActionManager:addAction has wrong number of arguments: 2, was expecting 3 \n"},
        {"kt.ActionManager:new():resumeTargets('nodes')",
         "invalid arguments in function 'lua_kite_ActionManager_resumeTargets'"},
    };
    expectErrors(cases);
}

TEST_F(BindingTest, NodeSpaceConversionAndChildOrder)
{
    // The child's origin lies at its own position plus the parent's: 100 + 10 = 110 and 50 + 20 =
    // 70.
    EXPECT_EQ(eval("local parent = kt.Node:create() parent:setPosition(100, 50) "
                   "local child = kt.Node:create() child:setPosition({x = 10, y = 20}) "
                   "parent:addChild(child) "
                   "local p = child:convertToWorldSpace({x = 0, y = 0}) return p.x .. ',' .. p.y"),
              "110,70");
    // The children c1, c2 and c3 get the orders 2, 1 and 1. Sorting puts the lower order first and
    // keeps c2 before c3, since equal orders stay in the sequence in which they were added.
    EXPECT_EQ(
        eval("local parent = kt.Node:create() "
             "for i, z in ipairs({2, 1, 1}) do local c = kt.Node:create() c:setName('c' .. i) "
             "parent:addChild(c, z) end "
             "parent:sortAllChildren() local names = {} "
             "for _, c in ipairs(parent:getChildren()) do names[#names + 1] = c:getName() end "
             "return table.concat(names, ' ')"),
        "c2 c3 c1");
}

TEST_F(BindingTest, NodeMethodsConvertAndPushByType)
{
    // Both nodes are globals: child is added with tag 5 just below, looked up again by that tag,
    // and removed near the end.
    run("node = kt.Node:create() child = kt.Node:create()");
    // Tag form, numeric-string tag form, then the name form for a non-numeric string.
    EXPECT_EQ(eval("node:addChild(child, 1, 5) return node:getChildByTag(5) == child"), "true");
    EXPECT_EQ(eval("local c = kt.Node:create() node:addChild(c, 1, '6') return c:getTag()"), "6");
    EXPECT_EQ(eval("local c = kt.Node:create() node:addChild(c, 1, 'hero') return "
                   "node:getChildByName('hero') == c"),
              "true");
    // Numbers and strings convert into each other here: '7' becomes the tag 7, and the number 12
    // becomes the name "12".
    EXPECT_EQ(eval("node:setTag('7') return node:getTag()"), "7");
    EXPECT_EQ(eval("node:setName(12) return node:getName()"), "12");
    EXPECT_EQ(eval("return node:setVisible(nil) == node and tostring(node:isVisible())"), "false");
    // Opacity keeps the low eight bits of the number and is not clamped: 300 - 256 = 44, and -1
    // wraps to 255.
    EXPECT_EQ(eval("node:setOpacity(300) return node:getOpacity()"), "44");
    EXPECT_EQ(eval("node:setOpacity(-1) return node:getOpacity()"), "255");
    EXPECT_EQ(eval("node:setScale(2) return node:getScaleX() .. ',' .. node:getScaleY()"), "2,2");
    // One argument scales both axes and two set them apart. The factor 3 for x left here is what
    // the affine transform's field a shows further down.
    EXPECT_EQ(eval("node:setScale(3, 4) return node:getScaleX() .. ',' .. node:getScaleY()"),
              "3,4");
    EXPECT_EQ(eval("return #kt.Node:create():getChildren()"), "0");
    EXPECT_EQ(eval("return tostring(node:getScene())"), "nil");
    // The full transform reaches Lua as a flat array of 16 numbers, the affine one as a table with
    // named fields.
    EXPECT_EQ(eval("return #node:getNodeToParentTransform()"), "16");
    EXPECT_EQ(eval("return node:getNodeToParentAffineTransform().a"), "3");
    // The chunk returns a word of its own, so the check passes once the function has been accepted
    // without an error.
    EXPECT_EQ(eval("node:setOnExitCallback(function() end) return 'set'"), "set");
    // nil passes as a null object.
    EXPECT_EQ(eval("return node:addChild(nil) == node"), "true");
    // The same node is the same Lua value on every push.
    EXPECT_EQ(eval("return node:getChildByTag(5) == node:getChildByTag(5)"), "true");
    EXPECT_EQ(eval("return tolua.type(kt.Scene:create())"), "kt.Scene");
    EXPECT_EQ(eval("return tolua.type(kt.Scene:createWithSize({width = 10, height = 20}))"),
              "kt.Scene");
    // The child is removed by itself first, to see its parent become nil. Other children are still
    // there for removeAllChildren to clear.
    EXPECT_EQ(eval("node:removeChild(child, false) return child:getParent()"), "nil");
    EXPECT_EQ(eval("node:removeAllChildren(false) return node:getChildrenCount()"), "0");
}

// A node class of the engine's users that has no script class.
class UnboundNode : public Node
{};

TEST_F(BindingTest, AnUnboundSubclassIsPushedAsTheDeclaredClassAndLeftOutOfChildArrays)
{
    run("parent = kt.Node:create() parent:addChild(kt.Node:create(), 0, 1)");
    // The native parent is taken from the Lua global through the stack, which is then emptied so
    // that the following chunks start without leftovers.
    lua_getglobal(L, "parent");
    auto* parent = static_cast<Node*>(tolua_tousertype(L, -1, nullptr));
    lua_settop(L, 0);
    // new gives this test one reference and addChild takes another. After the release the parent
    // alone keeps the node alive, so the pointer is not used again.
    auto* unbound = new UnboundNode();
    parent->addChild(unbound, 0, 2);
    unbound->release();
    // A single push falls back to the class the method declares, kt.Node. The array from
    // getChildren skips the node instead: of the tags 1 and 2, just the child with tag 1 is
    // listed.
    EXPECT_EQ(eval("return tolua.type(parent:getChildByTag(2))"), "kt.Node");
    EXPECT_EQ(eval("local children = parent:getChildren() return #children .. ',' .. "
                   "children[1]:getTag()"),
              "1,1");
}

TEST_F(BindingTest, ActionsSpeedFollowAndTheActionManager)
{
    // The node is in no scene, so the script takes a reference of its own, which the release at
    // the end of the test gives back.
    run("node = kt.Node:create() node:retain()");
    // Leaving out the rectangle makes a follow action without a boundary; passing one sets it.
    EXPECT_EQ(eval("return tostring(kt.Follow:create(node):isBoundarySet())"), "false");
    EXPECT_EQ(eval("return tostring(kt.Follow:create(node, {x = 0, y = 0, width = 10, height = "
                   "10}):isBoundarySet())"),
              "true");
    EXPECT_EQ(eval("local f = kt.Follow:create(node) f:setTag(7) return f:getTag()"), "7");
    // An action that was given no tag reports -1, and one that has not been started has no target,
    // which arrives as nil.
    EXPECT_EQ(eval("return kt.Follow:create(node):getTag()"), "-1");
    EXPECT_EQ(eval("return tostring(kt.Follow:create(node):getTarget())"), "nil");
    // A manager of one's own steps only when told to.
    EXPECT_EQ(eval("local m = kt.ActionManager:new() local f = kt.Follow:create(node) f:setTag(5) "
                   "m:addAction(f, node, false) "
                   "return tostring(m:getActionByTag(5, node) == f) .. ',' .. "
                   "tostring(m:getActionByTag(6, node)) "
                   ".. ',' .. m:getNumberOfRunningActionsInTarget(node)"),
              "true,nil,1");
    // Pausing returns a table of the targets that were running, here the one node. The list given
    // to resumeTargets also holds the number 1, which is no node and is passed over without an
    // error. Removing the node's actions then brings its count to 0.
    EXPECT_EQ(
        eval("local m = kt.ActionManager:new() m:addAction(kt.Follow:create(node), node, false) "
             "local paused = m:pauseAllRunningActions() m:resumeTargets({1, paused[1]}) "
             "m:removeAllActionsFromTarget(node) return #paused .. ',' .. "
             "m:getNumberOfRunningActionsInTarget(node)"),
        "1,0");
    run("node:release()");
}

// A script sets the clear colour and runs a scene; the test steps two frames and reads the pixel.
class DirectorScriptTest : public BindingTest
{
protected:
    void SetUp() override
    {
        // The director comes from the base set-up, so the view can be attached to it only
        // afterwards.
        BindingTest::SetUp();
        test::attachHeadlessView(director);
    }
};

TEST_F(DirectorScriptTest, AScriptRunsASceneWithItsClearColour)
{
    run("local director = kt.Director:getInstance() "
        "director:setClearColor({r = 1, g = 0, b = 0, a = 1}) "
        "director:runWithScene(kt.Scene:create())");
    // The steps are counted by the director, so this number is also the total expected from
    // getTotalFrames below.
    stepFrames(2);
    // The pixel reads as red, green, blue, alpha from the highest byte down: full red, no green or
    // blue, full alpha. The scene is empty, so this is the clear colour itself.
    EXPECT_EQ(test::readPixelRGBA(10, 10), 0xFF0000FFu);
    EXPECT_EQ(eval("return kt.Director:getInstance():getTotalFrames()"), "2");
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getRunningScene())"), "kt.Scene");
    // The size in pixels is the size in points times the scale factor, so the quotient gives back
    // the 2 just set.
    EXPECT_EQ(eval("local d = kt.Director:getInstance() d:setContentScaleFactor(2) "
                   "return d:getWinSizeInPixels().width / d:getWinSize().width"),
              "2");
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getOpenGLView())"),
              "kt.GLViewImpl");
    EXPECT_EQ(eval("return kt.Director:getInstance():getOpenGLView():getFrameSize().width"), "64");
}

} // namespace
} // namespace kite
