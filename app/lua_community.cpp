#include "app/lua_community.h"

// Registers nothing yet: the launch hook already calls it in its place in the start-up order,
// so the classes slot in without touching the launch code.
int register_all_community(lua_State* L)
{
    return 0;
}
