#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <functional>

namespace kite {

class LuaStack;

namespace luabinding {

// A Lua function a script hands a binding to be called back, during the binding's call or later.
// The function is kept in the registry of the engine's main Lua state and runs there, on the main
// thread, with its arguments pushed on the main state's stack, whatever thread of that state (a
// coroutine, say) made the call: a coroutine's own stack is never where the runner looks. The
// function is given back when the object goes (a callback that runs, is dropped unrun, or
// outlives its load), so no callback leaves a function behind in the registry.
class LuaMainStateFunction
{
public:
    // Takes the function at `index` of `L` into the registry.
    LuaMainStateFunction(lua_State* L, int index);
    ~LuaMainStateFunction();
    LuaMainStateFunction(const LuaMainStateFunction&) = delete;
    LuaMainStateFunction& operator=(const LuaMainStateFunction&) = delete;

    // Runs the function with the arguments `pushArguments` pushes on the main state (it returns
    // how many). True for a true or non-zero result; false for any other, an error, or a function
    // already given back.
    bool call(const std::function<int(lua_State*)>& pushArguments) const;
    // Runs the function once, as `call` does, and then gives it back; later calls do nothing.
    void callOnce(const std::function<int(lua_State*)>& pushArguments);

private:
    LuaStack* _stack;
    int _handler;
};

} // namespace luabinding
} // namespace kite
