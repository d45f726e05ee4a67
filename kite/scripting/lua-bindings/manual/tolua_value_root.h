#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// What tolua++ lacks for objects that native code owns: while such an object lives, its user data
// must stay alive even when no script holds it (tolua++'s ubox tables hold their values weakly),
// so that every push of the object gives the same user data and the fields scripts stored on it.
// The registry table "tolua_value_root" keeps that user data, keyed by the native pointer.

// Pushes the object like tolua_pushusertype (the user data already in the type's ubox, or a new
// one) and enters the user data in the value root. The type must be registered with tolua++.
void tolua_pushusertype_and_addtoroot(lua_State* L, void* value, const char* type);

// Lets the collector have the user data of this pointer again.
void tolua_remove_value_from_root(lua_State* L, void* value);

} // namespace kite
