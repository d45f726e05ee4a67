#include "kite/scripting/lua-bindings/manual/lua_kite_studio_manual.h"

namespace kite {

int register_all_kite_studio_manual(lua_State*)
{
    return 1;
}

int register_all_kite_csloader_manual(lua_State*)
{
    return 1;
}

int register_custom_gui_reader(lua_State*)
{
    return 1;
}

} // namespace kite
