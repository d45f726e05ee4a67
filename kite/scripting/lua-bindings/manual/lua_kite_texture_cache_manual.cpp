#include "kite/scripting/lua-bindings/manual/lua_kite_texture_cache_manual.h"

#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaMainStateFunction.h"

#include <memory>

namespace kite::luabinding {

namespace {

int lua_kite_TextureCache_addImageAsync(lua_State* L)
{
    auto* cache = checkManualSelf<TextureCache>(L, "kt.TextureCache", "addImageAsync");
    const int argc = argumentCount(L);
    if (argc != 2)
    {
        lua_pushfstring(
            L, "%s function of TextureCache has wrong number of arguments: %d, was expecting %d\n",
            "kt.TextureCache:addImageAsync", argc, 2);
        return lua_error(L);
    }
    refuseNilStrings(L, "addImageAsync", {2});
    std::string path;
    if (!luaval_to_std_string(L, 2, &path, "kt.TextureCache:addImageAsync"))
        return 0;
    // Whether the load is run, unbound or dropped with its cache, the callback's last copy gives
    // the function back.
    auto handler = std::make_shared<LuaMainStateFunction>(L, 3);
    // The call may run the function at once (a cached image), which empties this call's stack.
    cache->addImageAsync(path, [handler](Texture2D* texture) {
        handler->callOnce([texture](lua_State* main) {
            if (texture != nullptr)
                pushObject(main, texture, "kt.Texture2D");
            else
                lua_pushnil(main);
            return 1;
        });
    });
    return 0;
}

int lua_kite_SpriteBatchNode_getDescendants(lua_State* L)
{
    auto* batch = checkManualSelf<SpriteBatchNode>(L, "kt.SpriteBatchNode", "getDescendants");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseWrongCount(L, ModuleStyle{}, WrongCount::Instance,
                               "kt.SpriteBatchNode:getDescendants", argc, 0);
    // The Lua values keep the sprites alive as long as scripts hold them: no extra retain.
    lua_newtable(L);
    int index = 1;
    for (Sprite* sprite : batch->getDescendants())
    {
        if (sprite == nullptr)
            continue;
        object_to_luaval(L, "kt.Sprite", sprite);
        if (lua_isnil(L, -1))
        {
            lua_pop(L, 1);
            continue;
        }
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

const luaL_Reg kTextureCacheMethods[] = {
    {"addImageAsync", lua_kite_TextureCache_addImageAsync},
    {nullptr, nullptr},
};

const luaL_Reg kSpriteBatchNodeMethods[] = {
    {"getDescendants", lua_kite_SpriteBatchNode_getDescendants},
    {nullptr, nullptr},
};

} // namespace

void addTextureCacheManualMethods(lua_State* L)
{
    addMethods(L, "kt.TextureCache", kTextureCacheMethods);
}

void addSpriteBatchNodeManualMethods(lua_State* L)
{
    addMethods(L, "kt.SpriteBatchNode", kSpriteBatchNodeMethods);
}

} // namespace kite::luabinding
