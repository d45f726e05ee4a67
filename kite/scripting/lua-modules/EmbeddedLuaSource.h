#pragma once

#include <cstddef>

namespace kite::luamodules {

// A Lua-written module compiled into the program as its source text.
struct EmbeddedLuaSource
{
    // The name `require` finds it by ("socket.http").
    const char* module;
    // The chunk name its errors carry ("@socket/http.lua").
    const char* chunkName;
    const char* text;
    std::size_t size;
};

// LuaSocket's Lua-written modules, in the order they are preloaded; ends with a null module.
extern const EmbeddedLuaSource kLuaSocketSources[];

} // namespace kite::luamodules
