#include "kite/scripting/lua-bindings/manual/register_kite3d_module.h"

#include "kite/scripting/lua-bindings/generated/register_all_kite_3d.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_3d_manual.h"

namespace kite {

int register_kite3d_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
    {
        register_all_kite_3d(L);
        register_kite_3d_sprite_manual(L);
        register_all_kite_3d_manual(L);
    }
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
