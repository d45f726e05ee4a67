/*
 * Formats a message with Lua's own formatter and raises it, ending the argument list first because
 * lua_error does not return.
 */
#include "kite/scripting/lua-modules/LuaModuleErrors.h"

#include <cstdarg>

namespace kite::luamodules {

int raiseMessage(lua_State* L, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    lua_pushvfstring(L, format, arguments);
    va_end(arguments);
    return lua_error(L);
}

} // namespace kite::luamodules
