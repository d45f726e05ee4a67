/*
 * Registers the generated extension classes and then the hand-written additions to them, provided
 * that the global table is in place.
 */
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"

#include "kite/scripting/lua-bindings/generated/register_all_kite_extension.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_extension_manual.h"

namespace kite {

int register_extension_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
    {
        register_all_kite_extension(L);
        register_all_kite_extension_manual(L);
    }
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
