#include "kite/scripting/lua-bindings/manual/register_kiteaudio_module.h"

#include "kite/scripting/lua-bindings/generated/register_all_kite_simpleaudio.h"

namespace kite {

int register_kiteaudio_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
        register_all_kite_simpleaudio(L);
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
