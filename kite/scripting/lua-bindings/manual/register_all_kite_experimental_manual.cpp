/*
 * Adds the hand-written fast tile map methods to a Lua state, and does nothing for a null one.
 */
#include "kite/scripting/lua-bindings/manual/register_all_kite_experimental_manual.h"

#include "kite/scripting/lua-bindings/manual/lua_kite_tilemap_manual.h"

namespace kite {

int register_all_kite_experimental_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    luabinding::addFastTileMapManualMethods(L);
    return 0;
}

} // namespace kite
