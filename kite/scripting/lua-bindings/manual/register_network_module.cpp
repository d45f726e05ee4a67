#include "kite/scripting/lua-bindings/manual/register_network_module.h"

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_web_socket_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_xml_http_request_manual.h"
#include "kite/scripting/lua-modules/NativeModulePreload.h"

namespace kite {

// LuaSocket's modules join package.preload; the script network classes follow them.
int register_network_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
    {
        luamodules::preloadLuaSocketModules(L);
        register_web_socket(L);
        register_web_socket_manual(L);
        register_xml_http_request(L);
    }
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
