#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// How `object:method()` finds its method, the lookup every script line makes.
//
// A class's metatable answers lookups on its objects from its own tables: its `__index` is the
// metatable itself, whose metatable is the base class's, so Lua's own table walk finds a method
// on the class or on any base without calling into C, and always sees methods as they stand now
// (scripts may add or replace methods on class tables at any time).
//
// An object that holds fields of its own (`sprite.speed = 3`, kept by tolua++ in the user data's
// peer table) must find those first. Such an object wears its class's twin: a metatable with the
// same events, name and base types whose `__index` looks in the peer table, then walks the class
// tables. Every way a script can give an object fields switches it to the twin: storing a field,
// `tolua.setpeer`, and the pushes (`tolua.cast`, an object handed to scripts again) that may give
// it a more derived class.
class ObjectMethodLookup
{
public:
    // Makes the objects of the registered class `luaType` find their methods through its tables,
    // and gives it the field store that keeps an object's own fields visible.
    static void installForClass(lua_State* L, const char* luaType);
    // Switches the object at `index` to its class's twin when it holds fields of its own and
    // still wears the class metatable. Anything else is left alone.
    static void keepOwnFieldsVisible(lua_State* L, int index);
    // Wraps `tolua.setpeer` and `tolua.cast`, once per state, so that their objects keep their
    // own fields visible.
    static void installToluaWrappers(lua_State* L);
};

} // namespace kite::luabinding
