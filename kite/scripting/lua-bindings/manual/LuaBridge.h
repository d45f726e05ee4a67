#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-bindings/manual/LuaValue.h"

namespace kite {

class LuaStack;

// Lua functions that native code keeps to call back later, known by integer ids. Two tables of
// the Lua registry hold them: function -> id and id -> retain count, so the same function always
// gets the same id while it is retained. Every call works on the current Lua engine's state,
// fetched each time: a callback still pending when the engine is replaced reaches the new state,
// where its id is unknown, and calls nothing. Main thread only.
class LuaBridge
{
public:
    // The current Lua engine's stack; null when no engine exists.
    static LuaStack* getStack();

    // The id of the function at `functionIndex` (counted from the top when negative), retained
    // once more; the new count goes to *retainCountOut when given. The stack is left as it was.
    static int retainLuaFunction(lua_State* L, int functionIndex, int* retainCountOut);
    // Finds the function of the id: pushes the id table and the function above it and returns
    // -1. Returns 0 and leaves the stack as it was when no function has the id.
    static int pushLuaFunctionById(int functionId);
    // Drops one retain of the id and returns what remains; at 0 the function is forgotten. An
    // unknown id changes nothing and gives 0.
    static int releaseLuaFunctionById(int functionId);

    // Calls the function of the id with the table as its one argument, then puts the stack back
    // to the height it found, so native callbacks never pile values up. False when no engine or
    // no function has the id (nothing is called).
    static bool callLuaFunctionById(int functionId, const LuaValueDict& argument);
};

} // namespace kite
