#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds registerScriptTapHandler and unregisterScriptTapHandler to kt.MenuItem, the static
// create of kt.MenuItemImage, kt.MenuItemLabel, kt.MenuItemFont, kt.MenuItemSprite and
// kt.MenuItemToggle, and create, alignItemsInRows and alignItemsInColumns to kt.Menu.
void addMenuManualMethods(lua_State* L);

} // namespace kite::luabinding
