#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <string>

namespace kite {

// Where a script error came from, for the log when the script has no "__G__TRACKBACK__" of its
// own: the calls on the Lua stack, innermost first, as Lua's own traceback writes them. The native
// functions the error was raised in (a binding, `error`) come before the first script line and are
// left out, so the first line of the traceback names the script file and line that made the
// failing call: "out/main.lua:12: in function 'step'".
class ScriptTraceback
{
public:
    // The message handler of a protected call: the error's message followed by the traceback.
    static int messageHandler(lua_State* L);

    // "stack traceback:" and one line per call from `level` outward; long stacks keep their
    // innermost and outermost calls with "..." between.
    static std::string of(lua_State* L, int level);
};

} // namespace kite
