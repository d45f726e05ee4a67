#include "kite/scripting/lua-bindings/manual/lua_objc_bridge_open.h"

namespace kite {

// Registers nothing yet: the stack already calls it in its place in the start-up order, so the
// classes it will add slot in without touching the stack.
int lua_objc_bridge_open(lua_State* L)
{
    return 0;
}

} // namespace kite
