/*
 * Fills and outdates the slots that the inline lookup reads: a new entry replaces whatever held
 * its slot, and raising the generation outdates every entry at once.
 */
#include "kite/scripting/lua-bindings/manual/AcceptedMetatables.h"

namespace kite::luabinding {

void AcceptedMetatables::add(lua_State* L, int index, const char* luaType)
{
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return;
    const void* metatable = lua_topointer(L, -1);
    lua_pop(L, 1);
    s_entries[slotOf(metatable, luaType)] = Entry{s_generation, L, luaType, metatable};
}

void AcceptedMetatables::forgetAll()
{
    ++s_generation;
}

} // namespace kite::luabinding
