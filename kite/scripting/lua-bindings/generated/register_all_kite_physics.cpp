#include "kite/scripting/lua-bindings/generated/register_all_kite_physics.h"

namespace kite {

// Registers nothing yet: the stack already calls it in its place in the start-up order, so the
// classes it will add slot in without touching the stack.
int register_all_kite_physics(lua_State* L)
{
    return 0;
}

} // namespace kite
