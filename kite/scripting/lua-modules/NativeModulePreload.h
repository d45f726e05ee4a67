#pragma once

#include "kite/scripting/lua-modules/EmbeddedLuaSource.h"

struct lua_State;

namespace kite::luamodules {

using ModuleOpener = int (*)(lua_State*);

struct NativeModule
{
    const char* name;
    ModuleOpener open;
};

// Stores each opener in package.preload under its name, in order: a module is opened only when a
// script first requires it.
void preloadNativeModules(lua_State* L, const NativeModule* modules, int count);

// Compiles each source now and stores the chunk in package.preload under its module name. A
// source that does not compile is logged and left out.
void preloadLuaSources(lua_State* L, const EmbeddedLuaSource* sources);

// LuaSocket: the socket and MIME cores, then its Lua-written modules.
void preloadLuaSocketModules(lua_State* L);

// JSON, compression, binary packing, the file system and SQLite, then the protocol-buffer module
// opened at once (it makes the global "pb").
void preloadExtraLuaCModules(lua_State* L);

} // namespace kite::luamodules
