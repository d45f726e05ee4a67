/*
 * Gives Lua scripts the creators of menus and menu items, the tap handler of an item and the grid
 * alignments of a menu. Stack position 1 holds the class or the object, so script arguments start
 * at position 2. The creators read them through textAt, nodeAt and menuItemsFrom, which turn
 * unusable values into empty text, null or a skipped entry, and then push the new object. Tap
 * functions go to ScriptHandlerMgr for the item and MENU_CLICKED. Checks that raise come before
 * C++ objects with destructors are built, because a Lua error jumps past those.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_menu_manual.h"

#include "kite/menu/Menu.h"
#include "kite/menu/MenuItemFont.h"
#include "kite/menu/MenuItemImage.h"
#include "kite/menu/MenuItemLabel.h"
#include "kite/menu/MenuItemSprite.h"
#include "kite/menu/MenuItemToggle.h"
#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

#include <string>

namespace kite::luabinding {

namespace {

const ModuleStyle kStyle{};

int raiseCount(lua_State* L, const char* signature, int argc, int expected)
{
    return raiseWrongCount(L, kStyle, WrongCount::Handler, signature, argc, expected);
}

// A text or file-name argument of a creator (its nil refused before): anything that is not text
// reads as the empty string.
std::string textAt(lua_State* L, int lo)
{
    // lua_isstring accepts numbers too, so 5 reads as "5". The returned copy ends at the first
    // zero byte and no longer depends on the Lua value.
    const char* text = lua_isstring(L, lo) ? lua_tostring(L, lo) : nullptr;
    return text != nullptr ? text : "";
}

// A node argument: anything but a live kt.Node reads as null.
Node* nodeAt(lua_State* L, int lo)
{
    // The conversion's result decides: whatever a failed conversion leaves in node is not used.
    Node* node = nullptr;
    return luaval_to_object(L, lo, "kt.Node", &node) ? node : nullptr;
}

// The menu items among the arguments from position `first` on, in order. Values that are not
// objects are skipped; objects of another class too, with a log line, since the engine would
// call menu-item operations on them.
Vector<MenuItem*> menuItemsFrom(lua_State* L, int first, const char* signature)
{
    Vector<MenuItem*> items;
    // Runs to the stack top, so a nil in the middle does not end the list: items at positions 2
    // and 4 with nil at 3 give two items.
    for (int lo = first; lo <= lua_gettop(L); ++lo)
    {
        if (!lua_isuserdata(L, lo))
            continue;
        tolua_Error err;
        if (!tolua_isusertype(L, lo, "kt.MenuItem", 0, &err))
        {
            // Position 1 is the class, so the value at position 3 is reported as argument #2, the
            // way the script counts.
            kite::log("%s: argument #%d is not a menu item; skipped", signature, lo - 1);
            continue;
        }
        // A null object pointer is left out without a log line.
        if (auto* item = static_cast<MenuItem*>(tolua_tousertype(L, lo, nullptr)))
            items.pushBack(item);
    }
    return items;
}

int lua_kite_MenuItem_registerScriptTapHandler(lua_State* L)
{
    auto* item = checkManualSelf<MenuItem>(L, "kt.MenuItem", "registerScriptTapHandler");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, "kt.MenuItem:registerScriptTapHandler", argc, 1);
    // Anything but a function gives handler id 0, which is registered all the same, so taps then
    // call nothing.
    ScriptHandlerMgr::getInstance()->registerScriptHandler(item, toluafix_ref_function(L, 2, 0),
                                                           ScriptHandlerType::MENU_CLICKED);
    return 0;
}

int lua_kite_MenuItem_unregisterScriptTapHandler(lua_State* L)
{
    auto* item = checkManualSelf<MenuItem>(L, "kt.MenuItem", "unregisterScriptTapHandler");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L, "kt.MenuItem:unregisterScriptTapHandler", argc, 0);
    ScriptHandlerMgr::getInstance()->unregisterScriptHandler(item, ScriptHandlerType::MENU_CLICKED);
    return 0;
}

int lua_kite_MenuItemImage_create(lua_State* L)
{
    const int argc = argumentCount(L);
    // Refused before any text is read: the error leaves the function without running destructors.
    refuseNilStrings(L, "create", {2, 3, 4});
    MenuItemImage* item = nullptr;
    // The accepted counts are 0, 2 and 3; a single file name is refused. The strings are
    // temporaries of the create call and are gone before the item is pushed.
    if (argc == 0)
        item = MenuItemImage::create();
    else if (argc == 2)
        item = MenuItemImage::create(textAt(L, 2), textAt(L, 3));
    else if (argc == 3)
        item = MenuItemImage::create(textAt(L, 2), textAt(L, 3), textAt(L, 4));
    else
        return raiseCount(L, "kt.MenuItemImage:create", argc, 0);
    object_to_luaval(L, "kt.MenuItemImage", item);
    return 1;
}

int lua_kite_MenuItemLabel_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, "kt.MenuItemLabel:create", argc, 1);
    // An argument that is not a node reaches create as null. The result needs no null test here,
    // since object_to_luaval pushes null as nil.
    object_to_luaval(L, "kt.MenuItemLabel", MenuItemLabel::create(nodeAt(L, 2)));
    return 1;
}

int lua_kite_MenuItemFont_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, "kt.MenuItemFont:create", argc, 1);
    refuseNilStrings(L, "create", {2});
    object_to_luaval(L, "kt.MenuItemFont", MenuItemFont::create(textAt(L, 2)));
    return 1;
}

int lua_kite_MenuItemSprite_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 2 && argc != 3)
        return raiseCount(L, "kt.MenuItemSprite:create", argc, 3);
    // Leaving the third node out and passing a value that is not a node both give null.
    Node* disabled = argc == 3 ? nodeAt(L, 4) : nullptr;
    object_to_luaval(L, "kt.MenuItemSprite",
                     MenuItemSprite::create(nodeAt(L, 2), nodeAt(L, 3), disabled));
    return 1;
}

int lua_kite_MenuItemToggle_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc < 1)
        return raiseCount(L, "kt.MenuItemToggle:create", argc, 1);
    MenuItemToggle* toggle = MenuItemToggle::create();
    if (toggle == nullptr)
        return 0;
    // kt.MenuItemToggle:create(5, a, b) skips the 5 and adds a, then b.
    for (MenuItem* item : menuItemsFrom(L, 2, "kt.MenuItemToggle:create"))
        toggle->addSubItem(item);
    // Comes after the loop, so that index 0 can refer to an item already added.
    toggle->setSelectedIndex(0);
    object_to_luaval(L, "kt.MenuItemToggle", toggle);
    return 1;
}

int lua_kite_Menu_create(lua_State* L)
{
    const int argc = argumentCount(L);
    // The count is -1 when the stack is empty, as in kt.Menu.create() written with a dot: not even
    // the class is at position 1.
    if (argc < 0)
    {
        lua_pushfstring(L, "create wrong number of arguments: %d, was expecting %d\n", argc, 0);
        return lua_error(L);
    }
    // When there are arguments but all of them are skipped, the second branch still runs, with an
    // empty vector.
    Menu* menu =
        argc == 0 ? Menu::create() : Menu::createWithArray(menuItemsFrom(L, 2, "kt.Menu:create"));
    object_to_luaval(L, "kt.Menu", menu);
    return 1;
}

// The grid alignments: one value per row or column, as numbers.
template <void (Menu::*Align)(const ValueVector&)>
int alignItemsInGrid(lua_State* L, const char* method)
{
    // The engine method is a template argument, so both alignments share this body; the name in
    // method serves only the error texts.
    auto* menu = checkManualSelf<Menu>(L, "kt.Menu", method);
    const int argc = argumentCount(L);
    if (argc < 1)
    {
        // For alignItemsInRows without arguments the text is: 'alignItemsInRows' has wrong number
        // of arguments in tolua_kite_Menu_alignItemsInRows: 0, was expecting 1.
        lua_pushfstring(L,
                        "'%s' has wrong number of arguments in tolua_kite_Menu_%s: %d, was "
                        "expecting %d\n",
                        method, method, argc, 1);
        return lua_error(L);
    }
    // Built after the count check, whose error would skip its destructor. alignItemsInColumns(2,
    // 3) fills it with 2 and 3. If the conversion fails, the menu is not realigned.
    ValueVector counts;
    if (luavals_variadic_to_valuevector(L, argc, &counts))
        (menu->*Align)(counts);
    return 0;
}

// Lua needs a function that takes the state alone, so this wrapper supplies the name that
// alignItemsInGrid also wants.
int lua_kite_Menu_alignItemsInRows(lua_State* L)
{
    return alignItemsInGrid<&Menu::alignItemsInRowsWithArray>(L, "alignItemsInRows");
}

int lua_kite_Menu_alignItemsInColumns(lua_State* L)
{
    return alignItemsInGrid<&Menu::alignItemsInColumnsWithArray>(L, "alignItemsInColumns");
}

const luaL_Reg kMenuItemMethods[] = {
    {"registerScriptTapHandler", lua_kite_MenuItem_registerScriptTapHandler},
    {"unregisterScriptTapHandler", lua_kite_MenuItem_unregisterScriptTapHandler},
    {nullptr, nullptr},
};

const luaL_Reg kMenuMethods[] = {
    {"create", lua_kite_Menu_create},
    {"alignItemsInRows", lua_kite_Menu_alignItemsInRows},
    {"alignItemsInColumns", lua_kite_Menu_alignItemsInColumns},
    {nullptr, nullptr},
};

// For classes that gain nothing but create; it builds the null-terminated table that addMethods
// takes.
void addCreate(lua_State* L, const char* luaType, lua_CFunction create)
{
    const luaL_Reg methods[] = {{"create", create}, {nullptr, nullptr}};
    addMethods(L, luaType, methods);
}

} // namespace

void addMenuManualMethods(lua_State* L)
{
    addMethods(L, "kt.MenuItem", kMenuItemMethods);
    addCreate(L, "kt.MenuItemImage", lua_kite_MenuItemImage_create);
    addCreate(L, "kt.MenuItemLabel", lua_kite_MenuItemLabel_create);
    addCreate(L, "kt.MenuItemFont", lua_kite_MenuItemFont_create);
    addCreate(L, "kt.MenuItemSprite", lua_kite_MenuItemSprite_create);
    addCreate(L, "kt.MenuItemToggle", lua_kite_MenuItemToggle_create);
    addMethods(L, "kt.Menu", kMenuMethods);
}

} // namespace kite::luabinding
