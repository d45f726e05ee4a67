#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <string>

namespace kite {

// The engine's module searcher, second in package.loaders. For require(name) it looks, entry by
// entry of package.path, for "<prefix><name>.luac" and then "<prefix><name>.lua" through the file
// utilities, where the prefix is the entry up to its "?.lua" and the name has its ".lua"/".luac"
// cut and its dots turned into "/". The first file that exists is loaded (deciphered when it is
// encrypted) under the chunk name of its path (scriptChunkName): the result is the chunk or the
// load error message.
// Returns no result when no candidate exists or the one found cannot be read.
int kite_lua_loader(lua_State* L);

// A script or module name without its extension: a trailing ".lua", or everything from the last
// ".luac" on.
std::string withoutScriptExtension(const std::string& name);

// The chunk name a script file loads under: "@" and its path, less the absolute search path it
// lies in (the outermost, when several hold it), so that error messages and tracebacks name it
// "out/main.lua:12:" as the game's folder shows it.
std::string scriptChunkName(const std::string& path);

} // namespace kite
