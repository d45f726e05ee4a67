#include "kite/scripting/lua-bindings/manual/lua_kite_texture_cache_manual.h"

#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

#include <memory>

namespace kite::luabinding {

namespace {

// The Lua function of one asynchronous load. The callback owns it: whether the load is run,
// unbound or dropped with its cache, the last copy of the callback gives the function back, so no
// load leaves a function behind in the registry.
class ImageLoadHandler
{
public:
    ImageLoadHandler(LuaStack* stack, int handler)
        : _stack(stack)
        , _handler(handler)
    {
        _stack->retain();
    }
    ~ImageLoadHandler()
    {
        if (_handler != 0)
            _stack->removeScriptHandler(_handler);
        _stack->release();
    }
    ImageLoadHandler(const ImageLoadHandler&) = delete;
    ImageLoadHandler& operator=(const ImageLoadHandler&) = delete;

    // Runs the function once with the texture, nil when the load failed.
    void call(Texture2D* texture)
    {
        if (_handler == 0)
            return;
        const int handler = _handler;
        _handler = 0;
        if (texture != nullptr)
            _stack->pushObject(texture, "kt.Texture2D");
        else
            lua_pushnil(_stack->getLuaState());
        _stack->executeFunctionByHandler(handler, 1);
        _stack->clean();
        _stack->removeScriptHandler(handler);
    }

private:
    LuaStack* _stack;
    int _handler;
};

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
    const int handler = toluafix_ref_function(L, 3, 0);
    auto owner =
        std::make_shared<ImageLoadHandler>(LuaEngine::getInstance()->getLuaStack(), handler);
    // The call may run the function at once (a cached image), which empties this call's stack.
    cache->addImageAsync(path, [owner](Texture2D* texture) { owner->call(texture); });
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
