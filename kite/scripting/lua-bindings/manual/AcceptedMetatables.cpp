#include "kite/scripting/lua-bindings/manual/AcceptedMetatables.h"

#include <array>
#include <functional>

namespace kite::luabinding {

namespace {

// Direct-mapped: a game calls methods of a few dozen classes on a few types each.
constexpr size_t kSlots = 256;
// Starts at 1 so that an empty entry (generation 0) never matches.
std::uint64_t currentGeneration = 1;

} // namespace

const void* AcceptedMetatables::metatableOf(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return nullptr;
    const void* metatable = lua_topointer(L, -1);
    lua_pop(L, 1);
    return metatable;
}

AcceptedMetatables::Entry& AcceptedMetatables::slotFor(const void* metatable, const char* luaType)
{
    static std::array<Entry, kSlots> entries;
    const size_t hash =
        std::hash<const void*>()(metatable) ^ (std::hash<const char*>()(luaType) >> 3);
    return entries[(hash ^ (hash >> 8)) % kSlots];
}

bool AcceptedMetatables::contains(lua_State* L, int index, const char* luaType)
{
    const void* metatable = metatableOf(L, index);
    if (metatable == nullptr)
        return false;
    const Entry& entry = slotFor(metatable, luaType);
    // Type names are compared by address: each binding passes its own literal, and one name at two
    // addresses only takes two entries.
    return entry.generation == currentGeneration && entry.state == L && entry.metatable == metatable
           && entry.luaType == luaType;
}

void AcceptedMetatables::add(lua_State* L, int index, const char* luaType)
{
    const void* metatable = metatableOf(L, index);
    if (metatable == nullptr)
        return;
    slotFor(metatable, luaType) = Entry{currentGeneration, L, luaType, metatable};
}

void AcceptedMetatables::forgetAll()
{
    ++currentGeneration;
}

} // namespace kite::luabinding
