#include "kite/scripting/lua-bindings/manual/register_spine_module.h"

#include "kite/scripting/lua-bindings/generated/register_all_kite_spine.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_spine_manual.h"

namespace kite {

int register_spine_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
    {
        register_all_kite_spine(L);
        register_all_kite_spine_manual(L);
    }
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
