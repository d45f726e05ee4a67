#include "kite/scripting/lua-bindings/manual/ObjectMethodLookup.h"

#include <cstring>

namespace kite::luabinding {

namespace {

// Registry table: class metatable -> its twin for objects with fields of their own.
const char* const kTwinsKey = "kite.object_field_twins";
// tolua++'s own class events sit on the metatable every root class inherits from.
const char* const kCommonClassType = "tolua_commonclass";

int absoluteIndex(lua_State* L, int index)
{
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + 1 + index;
}

// Hands the event's arguments to the event it replaced (upvalue 1).
int callOriginalEvent(lua_State* L, int results)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, results);
    return results;
}

bool holdsOwnFields(lua_State* L, int index)
{
    lua_getfenv(L, index);
    const bool own = !lua_rawequal(L, -1, TOLUA_NOPEER);
    lua_pop(L, 1);
    return own;
}

// A field stored on a class table (kt.Node.EventDispatcher = f) lands in that table. tolua++'s own
// class event hands such a store to the metatable's metatable with the same table, which for a
// derived class is the same event again: a recursion that only the C stack limit ends. Objects
// keep tolua++'s handling (setters, then the object's own fields), kept as the upvalue, and wear
// their class's twin once they hold fields.
int storeField(lua_State* L)
{
    if (lua_istable(L, 1))
    {
        lua_settop(L, 3);
        lua_rawset(L, 1);
        return 0;
    }
    lua_settop(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    for (int i = 1; i <= 3; ++i)
        lua_pushvalue(L, i);
    lua_call(L, 3, 0);
    ObjectMethodLookup::keepOwnFieldsVisible(L, 1);
    return 0;
}

// The twin's lookup: the object's own fields first (through `lua_gettable`, so a peer table may
// have a metatable of its own), then the class tables, walked as for any object. Keys that are not
// names go to tolua++'s event, kept as upvalue 1; upvalue 2 is the class metatable.
int lookUpWithOwnFields(lua_State* L)
{
    if (lua_type(L, 2) != LUA_TSTRING)
        return callOriginalEvent(L, 1);
    lua_settop(L, 2);
    lua_getfenv(L, 1);
    if (!lua_rawequal(L, -1, TOLUA_NOPEER))
    {
        lua_pushvalue(L, 2);
        lua_gettable(L, -2);
        if (!lua_isnil(L, -1))
            return 1;
    }
    lua_settop(L, 2);
    lua_gettable(L, lua_upvalueindex(2));
    return 1;
}

void pushRegistryTable(lua_State* L, const char* key)
{
    lua_getfield(L, LUA_REGISTRYINDEX, key);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, key);
}

// Events ("__gc", "__newindex"...), tolua++'s tables (".collector", ".set", "tolua_ubox"...):
// everything of a class metatable but its methods.
bool isClassMachinery(lua_State* L, int keyIndex)
{
    if (lua_type(L, keyIndex) != LUA_TSTRING)
        return false;
    const char* key = lua_tostring(L, keyIndex);
    return key[0] == '.' || std::strncmp(key, "__", 2) == 0 || std::strncmp(key, "tolua_", 6) == 0;
}

// Builds the twin of the class metatable at `mt`: its machinery, a lookup that reads the object's
// own fields first, the class metatable as its metatable (so the walk reaches the class's methods
// as they stand), the class's name and its base types plus the class itself, so tolua++'s checks
// and pushes treat both alike. Leaves the twin on the stack.
void pushNewTwin(lua_State* L, int mt)
{
    lua_newtable(L);
    const int twin = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, mt) != 0)
    {
        if (isClassMachinery(L, -2))
        {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, twin);
        }
        else
        {
            lua_pop(L, 1);
        }
    }
    luaL_getmetatable(L, kCommonClassType);
    lua_getfield(L, -1, "__index");
    lua_remove(L, -2);
    lua_pushvalue(L, mt);
    lua_pushcclosure(L, lookUpWithOwnFields, 2);
    lua_setfield(L, twin, "__index");
    lua_pushvalue(L, mt);
    lua_setmetatable(L, twin);

    lua_pushvalue(L, mt);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const int name = lua_gettop(L);
    lua_pushvalue(L, twin);
    lua_pushvalue(L, name);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_getfield(L, LUA_REGISTRYINDEX, "tolua_super");
    const int supers = lua_gettop(L);
    lua_newtable(L);
    const int twinSupers = lua_gettop(L);
    lua_pushvalue(L, mt);
    lua_rawget(L, supers);
    if (lua_istable(L, -1))
    {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0)
        {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, twinSupers);
        }
    }
    lua_pop(L, 1);
    lua_pushvalue(L, name);
    lua_pushboolean(L, 1);
    lua_rawset(L, twinSupers);
    if (lua_istable(L, supers))
    {
        lua_pushvalue(L, twin);
        lua_pushvalue(L, twinSupers);
        lua_rawset(L, supers);
    }
    lua_settop(L, twin);
}

// Pushes the twin of the class metatable at `mt`, making it the first time.
void pushTwin(lua_State* L, int mt)
{
    // Objects are pushed from anywhere, with no promise of free stack slots.
    luaL_checkstack(L, 12, "no room to give an object its fields");
    pushRegistryTable(L, kTwinsKey);
    lua_pushvalue(L, mt);
    lua_rawget(L, -2);
    if (lua_istable(L, -1))
    {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    pushNewTwin(L, mt);
    lua_pushvalue(L, mt);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

// Calls tolua++'s function (upvalue 1) with the same arguments and keeps its results; the object
// it worked on (argument 1, and a first result that is one) keeps its own fields visible.
int callKeepingOwnFields(lua_State* L)
{
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    for (int i = 1; i <= arguments; ++i)
        lua_pushvalue(L, i);
    lua_call(L, arguments, LUA_MULTRET);
    const int results = lua_gettop(L) - arguments;
    if (arguments >= 1)
        ObjectMethodLookup::keepOwnFieldsVisible(L, 1);
    if (results >= 1)
        ObjectMethodLookup::keepOwnFieldsVisible(L, arguments + 1);
    return results;
}

void wrapToluaFunction(lua_State* L, int tolua, const char* name)
{
    lua_getfield(L, tolua, name);
    if (lua_iscfunction(L, -1) && lua_tocfunction(L, -1) != callKeepingOwnFields)
    {
        lua_pushcclosure(L, callKeepingOwnFields, 1);
        lua_setfield(L, tolua, name);
        return;
    }
    lua_pop(L, 1);
}

} // namespace

void ObjectMethodLookup::installForClass(lua_State* L, const char* luaType)
{
    luaL_getmetatable(L, luaType);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    const int mt = lua_gettop(L);
    lua_getfield(L, mt, "__newindex");
    if (lua_iscfunction(L, -1) && lua_tocfunction(L, -1) != storeField)
    {
        lua_pushcclosure(L, storeField, 1);
        lua_setfield(L, mt, "__newindex");
    }
    else
    {
        lua_pop(L, 1);
    }
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, mt);
    lua_rawset(L, mt);
    lua_pop(L, 1);
}

void ObjectMethodLookup::keepOwnFieldsVisible(lua_State* L, int index)
{
    index = absoluteIndex(L, index);
    if (lua_type(L, index) != LUA_TUSERDATA || !holdsOwnFields(L, index)
        || !lua_getmetatable(L, index))
        return;
    const int mt = lua_gettop(L);
    lua_pushliteral(L, "__index");
    lua_rawget(L, mt);
    const bool classMetatable = lua_rawequal(L, -1, mt) != 0;
    lua_pop(L, 1);
    if (classMetatable)
    {
        pushTwin(L, mt);
        lua_setmetatable(L, index);
    }
    lua_pop(L, 1);
}

void ObjectMethodLookup::installToluaWrappers(lua_State* L)
{
    lua_getglobal(L, "tolua");
    if (lua_istable(L, -1))
    {
        const int tolua = lua_gettop(L);
        wrapToluaFunction(L, tolua, "setpeer");
        wrapToluaFunction(L, tolua, "cast");
    }
    lua_pop(L, 1);
}

} // namespace kite::luabinding
