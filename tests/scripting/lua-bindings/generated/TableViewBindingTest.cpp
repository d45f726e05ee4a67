/*
 * Exercises the layer scroll view, the table view and its cells from Lua, including handlers
 * written in Lua that supply the table's layout and hear its events. The fixture registers only
 * the UI module and leaves a scene running; each test registers the extension module itself,
 * because one of them has to look at the classes before the manual part is added. Handlers report
 * through note(), and notes() returns the collected lines and empties them, so a test calls it
 * without a check to discard lines it does not want.
 */
#include "kite/scripting/lua-bindings/generated/register_all_kite_extension.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

// The layer scroll view and the table view in the real Lua engine on a running scene, registered
// after "ktui" as the player does.
class TableViewBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // The touch test further down sends its taps through this view.
        attachView();
        register_ui_module(L);
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
        )");
        stepFrames(1);
    }
};

TEST_F(TableViewBindingTest, ScrollViewsAndCellsFromScripts)
{
    register_extension_module(L);
    // Without a size a scroll view is 200 by 200, and its default direction is 2 where a table's
    // is 1. A cell has index -1 until setIdx and again after reset. A table without a data source
    // can be reloaded, has no cells and answers nil for any index asked here.
    expectResults({
        {"local v = kt.ScrollView:create({width = 200, height = 100}) local s = v:getViewSize() "
         "return s.width .. ' ' .. s.height .. ' ' .. tostring(v:getContainer() ~= nil)",
         "200 100 true"},
        {"local s = kt.ScrollView:create():getViewSize() return s.width .. ' ' .. s.height",
         "200 200"},
        {"return kt.ScrollView:create():getDirection()", "2"},
        {"local t = kt.TableView:new() t:initWithViewSize({width = 10, height = 10}) "
         "return t:getDirection()",
         "1"},
        {"local o = kt.ScrollView:create():maxContainerOffset() return o.x .. ' ' .. o.y", "0 0"},
        {"local v = kt.ScrollView:create() v:setMaxScale(2) v:updateTweenAction(1.5, 'any') "
         "return v:getZoomScale()",
         "1.5"},
        {"local c = kt.TableViewCell:create() local a = c:getIdx() c:setIdx(4) local b = "
         "c:getIdx() "
         "c:reset() return a .. ' ' .. b .. ' ' .. c:getIdx()",
         "-1 4 -1"},
        {"local t = kt.TableView:new() t:initWithViewSize({width = 10, height = 10}) "
         "return tostring(t:cellAtIndex(3)) .. ' ' .. tostring(rawequal(t:reloadData(), t))",
         "nil true"},
        {"return tolua.type(kt.TableView:create({width = 200, height = 200})) .. ' ' .. "
         "kt.TableView:create({width = 200, height = 200}):getContainer():getChildrenCount()",
         "kt.TableView 0"},
        {"return tolua.type(kt.ScrollView:create())", "kt.ScrollView"},
        // The extension registers last and takes the class name; a UI scroll view still reaches
        // scripts by its own run-time type.
        {"return tolua.type(ktui.ScrollView:create())", "ktui.ScrollView"},
    });
    // The map is keyed by the bare class name, which both scroll views share, so the later
    // registration replaces the earlier one.
    EXPECT_EQ(luaTypeByClassName["ScrollView"], "kt.ScrollView");
    // Moved at once, or over 0.15 s.
    run(R"(
        view = kt.ScrollView:create({width = 100, height = 100})
        view:setContentSize({width = 100, height = 300})
        scene:addChild(view)
        view:setContentOffset({x = 0, y = -50})
        note(view:getContentOffset().y)
        view:setContentOffset({x = 0, y = -100}, true)
        note(view:getContentOffset().y)
    )");
    // The second note still shows -50, since the animated move has only been started and needs
    // frames to advance.
    EXPECT_EQ(notes(), "-50\n-50");
    // Ten frames are enough to cover the 0.15 s.
    stepFrames(10);
    EXPECT_EQ(eval("return view:getContentOffset().y"), "-100");
}

// Compares function values: equality shows that the table reaches the very functions of its bases,
// and rawget shows whether it has an entry of its own.
TEST_F(TableViewBindingTest, TheTableFindsInheritedMethodsInOrder)
{
    // The generated registration runs alone here, with the global table on the stack, so that the
    // classes can be seen without the manual additions.
    lua_getglobal(L, "_G");
    register_all_kite_extension(L);
    // Clears whatever is left on the stack, the global table included, before eval uses the same
    // state.
    lua_settop(L, 0);
    // The scroll view's create is found through the base, but the table has none of its own.
    EXPECT_EQ(eval("return type(rawget(kt.TableView, 'create'))"), "nil");
    register_extension_module(L);
    // The manual part gives the table a create of its own, which now hides the scroll view's.
    EXPECT_EQ(eval("return type(rawget(kt.TableView, 'create'))"), "function");
    // setDirection comes from the scroll view, setTouchEnabled too, addChild from the node and
    // retain from the ref.
    EXPECT_EQ(eval("local t = kt.TableView:create({width = 10, height = 10}) "
                   "return tostring(rawget(kt.TableView, 'setBounceable') == nil and "
                   "kt.TableView.setBounceable == kt.ScrollView.setBounceable and "
                   "kt.TableView.isSwallowsTouches == kt.Layer.isSwallowsTouches and "
                   "kt.TableView.addChild == kt.Node.addChild and "
                   "kt.TableView.retain == kt.Ref.retain)"),
              "true");
}

TEST_F(TableViewBindingTest, LuaHandlersLayOutAndHearTheTable)
{
    register_extension_module(L);
    // Handlers have to be in place before reloadData, which asks them for the layout. The one
    // under 8 returns 30 cells, the one under 6 a height of 40 and then a width of 100, and the
    // one under 7 the cell, reusing a dequeued one if there is any. Those under 0 and 2 only note
    // what they were called with.
    run(R"(
        made = 0
        tbl = kt.TableView:create({width = 100, height = 200})
        tbl:setDataSource()
        tbl:setDelegate()
        tbl:registerScriptHandler(function() return 30 end, 8)
        tbl:registerScriptHandler(function(t, i) return 40, 100 end, 6)
        tbl:registerScriptHandler(function(t, i)
            made = made + 1
            return t:dequeueCell() or kt.TableViewCell:new()
        end, 7)
        tbl:registerScriptHandler(function(t) note('scroll ' .. tolua.type(t)) end, 0)
        tbl:registerScriptHandler(function(t, cell)
            note('touched ' .. tolua.type(t) .. ' ' .. tolua.type(cell) .. ' ' .. cell:getIdx())
        end, 2)
        scene:addChild(tbl)
        tbl:reloadData()
    )");
    // 30 cells of height 40.
    EXPECT_EQ(eval("return tbl:getContainer():getContentSize().height"), "1200");
    // Cells are stacked upwards from index 0, so cell 25 starts at 25 * 40 = 1000.
    EXPECT_EQ(eval("return tbl:cellAtIndex(25):getPositionY()"), "1000");
    // Drops the lines noted during the layout, so that the tap is seen alone.
    notes();
    // The 64 x 48 window shows the table's lowest 48 points: a tap 10 below its top is on cell 25.
    touch(test::Phase::Began, 1, 10, 10);
    touch(test::Phase::Ended, 1, 10, 10);
    EXPECT_EQ(notes(), "touched kt.TableView kt.TableViewCell 25");
    // Another user object leaves the delegate and the data source alive.
    run("tbl:setUserObject(kt.Node:create()) collectgarbage()");
    // A stepped frame clears the pool, so a data source or delegate that only the replaced user
    // object had held would be gone before the next scroll.
    stepFrames(1);
    // At -900 the view begins at 900 in the content, inside cell 22, which reaches from 880 to 920
    // and so has to be supplied now.
    run("tbl:setContentOffset({x = 0, y = -900})");
    EXPECT_EQ(notes(), "scroll kt.TableView");
    EXPECT_EQ(eval("return tostring(tbl:cellAtIndex(22) ~= nil)"), "true");
    // One number gives the height, and no width.
    run("tbl:registerScriptHandler(function() return 25 end, 6) tbl:reloadData()");
    // The height is now 25: cell 29 starts at 29 * 25 = 725 and the content ends at 30 * 25 = 750.
    EXPECT_EQ(eval("local c = tbl:cellAtIndex(29) return c:getPositionY() .. ' ' .. "
                   "tbl:getContainer():getContentSize().height"),
              "725 750");
    // Laid out in a row, the cells are as wide as the handler says: 100, then none.
    run("tbl:setDirection(0) tbl:registerScriptHandler(function() return 40, 100 end, 6) "
        "tbl:reloadData()");
    // In a row the second returned number counts: 30 * 100 = 3000.
    EXPECT_EQ(eval("return tbl:getContainer():getContentSize().width"), "3000");
    run("tbl:registerScriptHandler(function() return 25 end, 6) tbl:reloadData()");
    // With that number missing the width of each cell is 0, and so is the sum.
    EXPECT_EQ(eval("return tbl:getContainer():getContentSize().width"), "0");
    // Discards the scroll lines of the reloads; the next check is about the plain scroll view
    // alone.
    notes();

    run(R"(
        sv = kt.ScrollView:create({width = 50, height = 50})
        sv:setDelegate()
        sv:registerScriptHandler(function(arg) note('[' .. tostring(arg) .. '] ' .. type(arg)) end, 0)
        sv:setContentOffset({x = 0, y = -5})
    )");
    // The scroll view's handler is given a string, where the table's gets the table itself.
    EXPECT_EQ(notes(), "[] string");
}

TEST_F(TableViewBindingTest, WrongCountsRaiseTheirOwnMessages)
{
    register_extension_module(L);
    run("t = kt.TableView:create({width = 10, height = 10}) s = kt.ScrollView:create()");
    // The wording differs between methods and is compared exactly, down to the two spaces in the
    // scroll view's unregister text and the space after the newline in the cell's.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"t:setDataSource(1)",
         "'setDataSource' function of TableView wrong number of arguments: 1, was expecting 0\\n"},
        {"t:setDelegate(1)",
         "'setDelegate' function of TableView wrong number of arguments: 1, was expecting 0\\n"},
        {"kt.TableView:create()",
         "'create' function of TableView wrong number of arguments: 0, was expecting 1\\n"},
        {"t:registerScriptHandler(print)",
         "kt.TableView:registerScriptHandler has wrong number of arguments: 1, was expecting 2\\n"},
        {"t:unregisterScriptHandler()",
         "kt.TableView:unregisterScriptHandler has wrong number of arguments: 0, was expecting "
         "1\\n"},
        {"s:setDelegate(1)",
         "'setDelegate' function of ScrollView wrong number of arguments: 1, was expecting 0\\n"},
        {"s:registerScriptHandler(print)",
         "kt.ScrollView:registerScriptHandler function of ScrollView has wrong number of "
         "arguments: 1, was expecting 2\\n"},
        {"s:unregisterScriptHandler()",
         "kt.ScrollView:unregisterScriptHandler function of ScrollView  has wrong number of "
         "arguments: 0, was expecting 1\\n"},
        {"kt.TableViewCell:create(1)",
         "kt.TableViewCell:create has wrong number of arguments: 1, was expecting 0\\n "},
    };
    // The statements are printed on failure, as they alone tell which case it was.
    for (const auto& [statements, message] : cases)
        EXPECT_EQ(shownError(statements), message) << statements;
}

} // namespace
} // namespace kite
