#include "kite/scripting/lua-bindings/manual/register_ui_module.h"

#include "kite/scripting/lua-bindings/generated/register_all_kite_experimental_video.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_ui.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_experimental_video_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_ui_manual.h"

namespace kite {

int register_ui_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
    {
        register_all_kite_ui(L);
        register_all_kite_ui_manual(L);
        register_all_kite_experimental_video(L);
        register_all_kite_experimental_video_manual(L);
        luabinding::addFocusListenerMethods(L);
    }
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
