#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <cstdint>

namespace kite::luabinding {

// Remembers which metatables have passed the object check for a Lua type, so a method called in a
// game's loop skips tolua++'s check by type name (a registry lookup and string compares per level
// of inheritance). Each class registered through the binding helpers, in any state, forgets
// everything: metatables of a closed state may be reused at the same address by a new one, which
// registers its classes before any of their bindings can run. Bindings run on the main thread only.
class AcceptedMetatables
{
public:
    // True when the metatable of the full user data at `index` is known to pass for `luaType`.
    static bool contains(lua_State* L, int index, const char* luaType);
    // Records that the metatable of the user data at `index` passed for `luaType`.
    static void add(lua_State* L, int index, const char* luaType);
    static void forgetAll();

private:
    struct Entry
    {
        std::uint64_t generation = 0;
        const lua_State* state = nullptr;
        const char* luaType = nullptr;
        const void* metatable = nullptr;
    };
    static const void* metatableOf(lua_State* L, int index);
    static Entry& slotFor(const void* metatable, const char* luaType);
};

} // namespace kite::luabinding
