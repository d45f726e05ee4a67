#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// kt.TMXTiledMap:getPropertiesForGID, and kt.TMXLayer:getTileGIDAt and setTiles.
void addTileMapManualMethods(lua_State* L);
// ktexp.TMXLayer:getTileGIDAt.
void addFastTileMapManualMethods(lua_State* L);

} // namespace kite::luabinding
