#include "kite/scripting/lua-bindings/manual/register_kite3d_module.h"

namespace kite {

// Registers nothing yet: the launch hook already calls it in its place in the start-up order,
// so the module's classes slot in without touching the launch code.
int register_kite3d_module(lua_State* L)
{
    return 1;
}

} // namespace kite
