/*
 * Fills package.preload, which Lua's require consults for a module not yet loaded, with native
 * openers and with compiled chunks of embedded Lua sources. Both registering loops rely on
 * pushPreloadTable, which on success leaves two tables on the stack for its caller to pop. The
 * package library must therefore be open in the state beforehand, or nothing is registered.
 */
#include "kite/scripting/lua-modules/NativeModulePreload.h"

#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-modules/LuaModulePack.h"
#include "kite/scripting/lua-modules/LuaModulePb.h"
#include "kite/scripting/lua-modules/LuaModuleSqlite3.h"

// The openers of the packaged C modules.
extern "C" {
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_zlib(lua_State* L);
int luaopen_lfs(lua_State* L);
}

namespace kite::luamodules {

namespace {

// Pushes package.preload, leaving package below it; false (nothing pushed) without them.
bool pushPreloadTable(lua_State* L)
{
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return false;
    }
    lua_getfield(L, -1, "preload");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 2);
        return false;
    }
    return true;
}

} // namespace

void preloadNativeModules(lua_State* L, const NativeModule* modules, int count)
{
    if (!pushPreloadTable(L))
        return;
    for (int i = 0; i < count; ++i)
    {
        lua_pushcfunction(L, modules[i].open);
        // Setting the field pops the opener, so preload is on top again for the next turn; a name
        // already present is overwritten.
        lua_setfield(L, -2, modules[i].name);
    }
    lua_pop(L, 2);
}

void preloadLuaSources(lua_State* L, const EmbeddedLuaSource* sources)
{
    if (!pushPreloadTable(L))
        return;
    for (const EmbeddedLuaSource* source = sources; source->module != nullptr; ++source)
    {
        if (luaL_loadbuffer(L, source->text, source->size, source->chunkName) != 0)
        {
            log("[LUA ERROR] the built-in module %s does not compile: %s", source->module,
                lua_tostring(L, -1));
            // The failed load left its message where the chunk would be; popping it puts preload
            // back on top for the remaining sources.
            lua_pop(L, 1);
            continue;
        }
        lua_setfield(L, -2, source->module);
    }
    lua_pop(L, 2);
}

void preloadLuaSocketModules(lua_State* L)
{
    const NativeModule cores[] = {
        {"socket.core", luaopen_socket_core},
        {"mime.core", luaopen_mime_core},
    };
    preloadNativeModules(L, cores, 2);
    preloadLuaSources(L, kLuaSocketSources);
}

void preloadExtraLuaCModules(lua_State* L)
{
    const NativeModule modules[] = {
        {"cjson", luaopen_cjson}, {"zlib", luaopen_zlib},         {"pack", luaopen_pack},
        {"lfs", luaopen_lfs},     {"lsqlite3", luaopen_lsqlite3},
    };
    preloadNativeModules(L, modules, 5);
    // Called directly rather than through require, so it runs now; its result is then popped.
    luaopen_pb(L);
    lua_pop(L, 1);
}

} // namespace kite::luamodules
