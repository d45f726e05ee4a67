#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <functional>

namespace kite {

class LuaStack;

namespace luabinding {

// The Lua function a script hands an asynchronous call, for its one completion. The function is
// kept in the registry of the engine's main Lua state and runs there, on the main thread, whatever
// thread of that state (a coroutine, say) made the call. Whoever owns the handler (a callback
// that runs, is dropped unrun, or outlives its load) gives the function back when the handler
// goes, so no completion leaves a function behind in the registry.
class LuaCompletionHandler
{
public:
    // Takes the function at `index` of `L` into the registry.
    LuaCompletionHandler(lua_State* L, int index);
    ~LuaCompletionHandler();
    LuaCompletionHandler(const LuaCompletionHandler&) = delete;
    LuaCompletionHandler& operator=(const LuaCompletionHandler&) = delete;

    // Runs the function once, with the arguments `pushArguments` pushes on the main state (it
    // returns how many), and then gives it back; later calls do nothing.
    void call(const std::function<int(lua_State*)>& pushArguments);

private:
    LuaStack* _stack;
    int _handler;
};

} // namespace luabinding
} // namespace kite
