#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

class Ref;

// Ties engine objects and Lua functions to integer ids kept in registry tables. Engine objects
// reach Lua through toluafix_pushusertype_ktobject; Lua callbacks reach the engine as handler ids
// through toluafix_ref_function.

// Creates the registry tables; called once when the Lua state is set up.
void toluafix_open(lua_State* L);

// Pushes the table holding the user data of a type's objects, keyed by object pointer: the
// type's own "tolua_ubox", else tolua++'s global one.
void toluafix_push_ubox(lua_State* L, const char* type);

// Pushes an engine object (a kite::Ref*, passed as void* like every tolua++ pointer) as typed user
// data: of the Lua class registered for its exact dynamic type, else of `type`. Every push of the
// same object gives the same user data. On the first push the object's Lua id (*p_refid) is set to
// its object id (refid); on the first push to this state the registry remembers the pointer and
// type under the Lua id. A null object
// pushes nil and returns -1; so does an object whose Lua class is not registered (logged), so that
// a push always leaves exactly one value. Returns 0 otherwise.
int toluafix_pushusertype_ktobject(lua_State* L, int refid, int* p_refid, void* ptr,
                                   const char* type);
// The same for an object at hand: reads and updates its Lua id.
int toluafix_pushusertype_ktobject(lua_State* L, Ref* object, const char* type);

// Pushes the registry's table under the key, creating it on first use.
void toluafix_push_registry_table(lua_State* L, const char* key);

// Pushes a pointer as user data of the Lua type, as tolua++ does, when that type is registered;
// else logs the type and pushes nil (tolua++ would index a missing metatable). Nil for null.
void toluafix_pushusertype_or_nil(lua_State* L, void* value, const char* type);

// Called when an engine object dies: the user data scripts may still hold is emptied (its
// environment reset, its pointer nulled) so that scripts see a dead object, never freed memory.
// Returns 0 when removed, -1 for id 0 or an inconsistent entry, -2 when the object was never
// pushed to this state, -3 when its user data was already collected. Leaves the Lua stack as is.
int toluafix_remove_ktobject_by_refid(lua_State* L, int refid);

// Called when an object that is not reference counted, pushed as plain user data of the Lua type
// (or of a type sharing its hierarchy), is deleted: its user data is emptied as above and
// forgotten, so the next push of a new object at that address makes a new user data. Returns 0
// when emptied, -1 for a null pointer or type, -3 when no user data of it exists. Leaves the Lua
// stack as is.
int toluafix_remove_plain_object(lua_State* L, void* ptr, const char* type);

// Stores the function at index lo under a new handler id (the first is 1; ids are never reused)
// and returns the id; returns 0, "no handler", when the value there is not a function.
int toluafix_ref_function(lua_State* L, int lo, int def);
// Pushes the function stored under the handler id, or nil when there is none.
void toluafix_get_function_by_refid(lua_State* L, int refid);
// Forgets the handler id; the function itself is left to the collector.
void toluafix_remove_function_by_refid(lua_State* L, int refid);

// The bindings' argument check for a Lua function: fails with the type text "[not function]".
int toluafix_isfunction(lua_State* L, int lo, const char* type, int def, tolua_Error* err);
// Tables reach native code by their stack position.
int toluafix_totable(lua_State* L, int lo, int def);

} // namespace kite
