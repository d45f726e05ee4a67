#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kite::luabinding {

// Remembers which metatables have passed the object check for a Lua type, so a method called in a
// game's loop skips tolua++'s check by type name (a registry lookup and string compares per level
// of inheritance): the known case costs Lua's own accessors and one slot compare, inline in the
// binding. Each class registered through the binding helpers, in any state, forgets everything:
// metatables of a closed state may be reused at the same address by a new one, which registers
// its classes before any of their bindings can run. Bindings run on the main thread only.
class AcceptedMetatables
{
public:
    // The engine object at stack position 1 when its metatable is known to pass for `luaType`
    // and the object is alive; null otherwise, and the caller takes the full check.
    static void* liveObjectAtSelf(lua_State* L, const char* luaType)
    {
        if (lua_type(L, 1) != LUA_TUSERDATA || lua_getmetatable(L, 1) == 0)
            return nullptr;
        const void* metatable = lua_topointer(L, -1);
        lua_settop(L, -2);
        const Entry& entry = s_entries[slotOf(metatable, luaType)];
        // Type names are compared by address: each binding passes its own literal, and one name
        // at two addresses only takes two entries.
        if (entry.metatable != metatable || entry.luaType != luaType || entry.state != L
            || entry.generation != s_generation)
            return nullptr;
        return *static_cast<void**>(lua_touserdata(L, 1));
    }
    // Records that the metatable of the user data at `index` passed for `luaType`.
    static void add(lua_State* L, int index, const char* luaType);
    static void forgetAll();

private:
    // Zero-initialised: generation 0 never matches.
    struct Entry
    {
        std::uint64_t generation;
        const lua_State* state;
        const char* luaType;
        const void* metatable;
    };
    // Direct-mapped: a game calls methods of a few dozen classes on a few types each.
    static constexpr std::size_t kSlots = 256;

    static std::size_t slotOf(const void* metatable, const char* luaType)
    {
        const auto hash = (reinterpret_cast<std::uintptr_t>(metatable) >> 4)
                          ^ (reinterpret_cast<std::uintptr_t>(luaType) >> 3);
        return (hash ^ (hash >> 8)) % kSlots;
    }

    static inline std::array<Entry, kSlots> s_entries{};
    // Starts at 1 so that an empty entry (generation 0) never matches.
    static inline std::uint64_t s_generation = 1;
};

} // namespace kite::luabinding
