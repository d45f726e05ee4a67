#pragma once

struct lua_State;

namespace kite::luabinding {

// kt.TextureCache:addImageAsync with a Lua function as the callback, and
// kt.SpriteBatchNode:getDescendants.
void addTextureCacheManualMethods(lua_State* L);
void addSpriteBatchNodeManualMethods(lua_State* L);

} // namespace kite::luabinding
