#include "kite/scripting/lua-bindings/manual/register_network_module.h"

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-modules/NativeModulePreload.h"

namespace kite {

// LuaSocket's modules join package.preload; the other network classes slot in after them as the
// engine gains them.
int register_network_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
        luamodules::preloadLuaSocketModules(L);
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
