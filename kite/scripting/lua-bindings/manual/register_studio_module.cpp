#include "kite/scripting/lua-bindings/manual/register_studio_module.h"

#include "kite/scripting/lua-bindings/generated/register_all_kite_csloader.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_studio.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_studio_manual.h"

namespace kite {

int register_studio_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
    {
        register_all_kite_studio(L);
        register_all_kite_csloader(L);
        register_all_kite_studio_manual(L);
        register_all_kite_csloader_manual(L);
        register_custom_gui_reader(L);
    }
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
