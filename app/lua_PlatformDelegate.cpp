#include "app/lua_PlatformDelegate.h"

// Registers nothing yet: the launch hook already calls it in its place in the start-up order,
// so the class slots in without touching the launch code.
int register_all_PlatformDelegate(lua_State* L)
{
    return 0;
}
