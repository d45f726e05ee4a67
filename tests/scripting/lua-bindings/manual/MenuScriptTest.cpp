/*
 * Builds menus and menu items from Lua and checks them from both sides: what scripts get back, and
 * what the native objects hold. The fixture puts a scene on the shared view and leaves it, with
 * two font items, in script globals, which the chunks of a test go on using. Rows given to
 * expectResults therefore depend on their order wherever a later one reads a toggle set up by an
 * earlier one. Taps go through the view, and their handlers answer through notes().
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "kite/menu/MenuItemAtlasFont.h"
#include "kite/menu/MenuItemToggle.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "tests/scene/DrawnSceneSupport.h"

#include <string>

namespace kite {
namespace {

using test::Phase;

// Menus that scripts build in a running scene on the shared 64 x 48 view, with pictures for the
// image items in a resource folder.
class MenuScriptTest : public test::ManualBindingTest
{
protected:
    // The base SetUp comes first, because it creates the Lua state that run() needs and the
    // Director that attachView() uses. The script function fresh() hands out a new pair of items,
    // for chunks that must not reuse A and B.
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        director->setProjection(Director::ProjectionMode::TWO_D);
        pictures.writeSolidPng("normal.png", 8, 8, test::kOpaqueRed);
        pictures.writeSolidPng("pressed.png", 8, 8, test::kOpaqueBlack);
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            function fresh() return kt.MenuItemFont:create('A'), kt.MenuItemFont:create('B') end
            A, B = fresh()
        )");
    }

    // The globals are dropped while the engine still exists; the base TearDown destroys it, and no
    // script could run after that.
    void TearDown() override
    {
        run("scene = nil A = nil B = nil menu = nil toggle = nil");
        ManualBindingTest::TearDown();
    }

    test::PictureFolder pictures;
};

TEST_F(MenuScriptTest, CreatorsTakeTheirItemsAndSkipWhatIsNoMenuItem)
{
    // A nil between two items is skipped and doesn't end the list: create(a, nil, b) yields two
    // children, a then b.
    expectResults({
        {"local item = kt.MenuItemImage:create('normal.png', 'pressed.png') "
         "return tolua.type(item) .. ' ' .. tolua.type(item:getNormalImage()) .. ' ' .. "
         "tolua.type(item:getSelectedImage()) .. ' ' .. tostring(item:getDisabledImage())",
         "kt.MenuItemImage kt.Sprite kt.Sprite nil"},
        {"toggle = kt.MenuItemToggle:create(A, B) "
         "return toggle:getSelectedIndex() .. ' ' .. tostring(toggle:getSelectedItem() == A)",
         "0 true"},
        {"local a, b = fresh() local m = kt.Menu:create(a, nil, b) local c = m:getChildren() "
         "return #c .. ' ' .. tostring(c[1] == a and c[2] == b)",
         "2 true"},
        {"return #kt.Menu:create():getChildren()", "0"},
        // Objects of other classes would reach the engine as menu items: they are left out.
        {"local a, b = fresh() local m = kt.Menu:create(a, kt.Node:create(), b) "
         "local c = m:getChildren() return #c .. ' ' .. tostring(c[1] == a and c[2] == b)",
         "2 true"},
        {"toggle = kt.MenuItemToggle:create(A, kt.Sprite:create()) toggle:selected() "
         "toggle:setSelectedIndex(1) return tostring(toggle:getSelectedItem() == A)",
         "true"},
    });
    // The global was set by the last row above. The count shows that the sprite was left out,
    // which the selected item, still A, would not prove alone.
    EXPECT_EQ(native<MenuItemToggle>("toggle")->getSubItems().size(), 1u);
    // Counts leave out the receiver. Called with a dot, kt.Menu.create() has no receiver either,
    // so its count comes out as 0 - 1 = -1.
    expectErrors({
        {"kt.MenuItemImage:create('normal.png')",
         "kt.MenuItemImage:create has wrong number of arguments: 1, was expecting 0\n"},
        {"kt.Menu.create()", "create wrong number of arguments: -1, was expecting 0\n"},
        {"kt.Menu:create():alignItemsInRows()",
         "'alignItemsInRows' has wrong number of arguments in tolua_kite_Menu_alignItemsInRows: "
         "0, was expecting 1\n"},
    });
}

TEST_F(MenuScriptTest, GridAlignmentsPassTheirCountsInOrder)
{
    // The counts 2 and 3 put items 1 and 2 in the left column and items 3 to 5 in the right one.
    // Swapped, they would part item 3 from item 5, and the first check would fail.
    run(R"(
        menu = kt.Menu:create()
        for i = 1, 5 do menu:addChild(kt.MenuItemFont:create('x')) end
        menu:alignItemsInRows(2, 3)
        function columnOf(i) return menu:getChildren()[i]:getPositionX() end
    )");
    // Two columns, of two and three items.
    expectResults({
        {"return columnOf(1) == columnOf(2) and columnOf(3) == columnOf(5)", "true"},
        {"return columnOf(2) < columnOf(3)", "true"},
    });
}

TEST_F(MenuScriptTest, ATapCallsTheItemsOneTapHandlerWithItsTagAndItself)
{
    // The handlers table holds its values weakly, so it doesn't keep the first function alive. The
    // local must be emptied before collecting, or it would do so itself; then only a reference
    // left behind by the binding could keep entry 1.
    run(R"(
        local item = kt.MenuItemFont:create('go')
        item:setTag(7)
        item:setPosition(-16, 0)
        menu = kt.Menu:create(item)
        scene:addChild(menu)
        local first = function() note('first') end
        handlers = setmetatable({first}, {__mode = 'v'})
        item:registerScriptTapHandler(first)
        item:registerScriptTapHandler(function(tag, tapped)
            note('tap', tag, tolua.type(tapped), tapped == item)
        end)
        first = nil
        collectgarbage()
    )");
    // The first handler is gone for good once the second replaced it.
    EXPECT_EQ(eval("return handlers[1]"), "nil");
    stepFrames(1);
    // The menu's origin is the window centre (32, 24), so the item at (-16, 0) lies at (16, 24).
    // View y 24 is also GL y 48 - 24 = 24, and the press and release hit the item.
    touch(Phase::Began, 1, 16, 24);
    touch(Phase::Ended, 1, 16, 24);
    EXPECT_EQ(notes(), "tap 7 kt.MenuItemFont true");
}

TEST_F(MenuScriptTest, FontItemsAndToggleListsFollowTheirSetters)
{
    // The font size belongs to the class, so the third row sets it back to 32 after reading 40. An
    // empty list leaves the toggle's index at 1, and the next list, without its 5, has B there.
    // The rectangle starts at 100 - 0.5 * 40 = 80 and 50 - 0.5 * 20 = 40. A disabled colour set
    // after disabling doesn't recolour the item, which stays at 126.
    expectResults({
        {"return kt.MenuItemFont:getFontSize()", "32"},
        {"return rawequal(kt.MenuItemFont:setFontSize(40), kt.MenuItemFont)", "true"},
        {"local size = kt.MenuItemFont:getFontSize() kt.MenuItemFont:setFontSize(32) return size",
         "40"},
        {"toggle = kt.MenuItemToggle:create(A, B) toggle:setSelectedIndex(1) "
         "toggle:setSubItems({}) return toggle:getSelectedIndex()",
         "1"},
        {"toggle:setSubItems({A, 5, B}) return toggle:getSelectedIndex()", "1"},
        {"return toggle:getSelectedItem() == B", "true"},
        {"local item = kt.MenuItemFont:create('r') item:setPosition(100, 50) "
         "item:setContentSize({width = 40, height = 20}) item:setAnchorPoint({x = 0.5, y = 0.5}) "
         "local r = item:rect() return table.concat({r.x, r.y, r.width, r.height}, ' ')",
         "80 40 40 20"},
        {"local item = kt.MenuItemFont:create('d') item:setEnabled(false) "
         "item:setDisabledColor({r = 255, g = 0, b = 0}) local c = item:getColor() "
         "return c.r .. ' ' .. c.g",
         "126 126"},
        {"return kt.MenuItemSprite:create(kt.Sprite:create(), kt.Sprite:create()):"
         "getDisabledImage()",
         "nil"},
    });
    EXPECT_EQ(native<MenuItemToggle>("toggle")->getSubItems().size(), 2u);
    // Each error names the calling line first.
    expectErrorsWithPosition({
        {"kt.MenuItemFont.setFontSize(40)",
         "kt.MenuItemFont:setFontSize has wrong number of arguments: 0, was expecting 1\n "},
        {"toggle:setSubItems('A')",
         "invalid arguments in function 'lua_kite_MenuItemToggle_setSubItems'"},
    });
}

TEST_F(MenuScriptTest, AnAtlasFontItemPushedAsAMenuItemArrivesUnderItsOwnClass)
{
    // The item is pushed under the name of its base class, yet scripts must see the derived one. A
    // plain node serves as its label, and lua_setglobal takes the pushed value off the stack
    // again.
    Node* label = Node::create();
    object_to_luaval(L, "kt.MenuItem", MenuItemAtlasFont::create(label));
    lua_setglobal(L, "item");
    expectResults({
        {"return tolua.type(item)", "kt.MenuItemAtlasFont"},
        {"return tolua.type(item:getLabel())", "kt.Node"},
    });
}

} // namespace
} // namespace kite
