#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"

#include "kite/scripting/lua-bindings/manual/AcceptedMetatables.h"

namespace kite::luabinding {

namespace {

// Raises the message on top of the stack, first putting the calling script line's position in
// front of it when the module words its errors that way.
int raiseTop(lua_State* L, const ModuleStyle& style)
{
    if (!style.raisesErrors)
    {
        lua_pop(L, 1);
        return 0;
    }
    if (style.positionPrefix)
    {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

const char* wrongCountFormat(WrongCount form)
{
    switch (form)
    {
    case WrongCount::Instance:
        return "%s has wrong number of arguments: %d, was expecting %d \n";
    case WrongCount::Static:
        return "%s has wrong number of arguments: %d, was expecting %d\n ";
    case WrongCount::Handler:
        return "%s has wrong number of arguments: %d, was expecting %d\n";
    case WrongCount::OverloadedStatic:
        break;
    }
    return "%s has wrong number of arguments: %d, was expecting %d";
}

} // namespace

int raiseWrongCount(lua_State* L, const ModuleStyle& style, WrongCount form, const char* signature,
                    int argc, int expected)
{
    lua_pushfstring(L, wrongCountFormat(form), signature, argc, expected);
    return raiseTop(L, style);
}

int raiseInvalidArguments(lua_State* L, const ModuleStyle& style, const char* bindingName)
{
    lua_pushfstring(L, "invalid arguments in function '%s'", bindingName);
    return raiseTop(L, style);
}

int raiseToluaError(lua_State* L, const char* text, tolua_Error* err)
{
    tolua_error(L, text, err);
    return 0;
}

int raiseObjectCheck(lua_State* L, const ModuleStyle& style, const char* bindingName,
                     const tolua_Error& err)
{
    // Worded as tolua++ words a failed argument check, so scripts see the familiar form.
    const char* provided = tolua_typename(L, err.index);
    if (err.array)
        lua_pushfstring(L,
                        "error in function '%s'.\n     argument #%d is array of '%s'; array of "
                        "'%s' expected.\n",
                        bindingName, err.index, provided, err.type);
    else
        lua_pushfstring(L, "error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n",
                        bindingName, err.index, provided, err.type);
    return raiseTop(L, style);
}

namespace {

int raiseInvalidSelf(lua_State* L, const ModuleStyle& style, const char* bindingName)
{
    lua_pushfstring(L, "invalid 'self' in function '%s'", bindingName);
    return raiseTop(L, style);
}

// Raises the module's self check for position 1. The object check takes the class's own type as
// the record, which a dead object (or nil) leaves unfilled: they pass tolua++'s type test.
void raiseSelfCheck(lua_State* L, const ModuleStyle& style, const char* luaType,
                    const char* bindingName)
{
    if (style.selfCheck == SelfCheck::InvalidSelf)
    {
        raiseInvalidSelf(L, style, bindingName);
        return;
    }
    tolua_Error err;
    err.index = 1;
    err.array = 0;
    err.type = luaType;
    raiseObjectCheck(L, style, bindingName, err);
}

// The engine pointer at position 1, which must hold the Lua type or one derived from it (raises
// otherwise); null for a dead object.
void* selfOfType(lua_State* L, const ModuleStyle& style, const char* luaType,
                 const char* bindingName)
{
    if (AcceptedMetatables::contains(L, 1, luaType))
        return *static_cast<void**>(lua_touserdata(L, 1));
    tolua_Error err;
    if (lua_gettop(L) < 1 || !tolua_isusertype(L, 1, luaType, 0, &err))
    {
        raiseSelfCheck(L, style, luaType, bindingName);
        return nullptr;
    }
    AcceptedMetatables::add(L, 1, luaType);
    return tolua_tousertype(L, 1, nullptr);
}

} // namespace

void* checkedSelf(lua_State* L, const ModuleStyle& style, const char* luaType,
                  const char* bindingName)
{
    void* self = selfOfType(L, style, luaType, bindingName);
    if (self == nullptr)
        raiseSelfCheck(L, style, luaType, bindingName);
    return self;
}

void* checkedManualSelf(lua_State* L, const char* luaType, const char* methodName)
{
    const ModuleStyle style;
    void* self = selfOfType(L, style, luaType, methodName);
    if (self == nullptr)
        raiseInvalidSelf(L, style, methodName);
    return self;
}

namespace {

// Saved values sit in the registry under negative integer keys, one per nesting depth: the
// library's own references use keys from -1 upward, so these never meet them, and a save costs
// one raw set, which every void binding can afford. A value stays until its slot is reused; it
// keeps nothing alive that matters, as no collector is registered for engine objects.
constexpr int kSavedSelfKeyBase = -1000;
// Bindings run on the main thread only.
int s_savedSelfDepth = 0;

} // namespace

SavedSelf::SavedSelf(lua_State* L)
    : _state(L)
    , _key(kSavedSelfKeyBase - ++s_savedSelfDepth)
{
    lua_pushvalue(L, 1);
    lua_rawseti(L, LUA_REGISTRYINDEX, _key);
}

SavedSelf::~SavedSelf()
{
    --s_savedSelfDepth;
}

int SavedSelf::returnIt()
{
    lua_settop(_state, 0);
    lua_rawgeti(_state, LUA_REGISTRYINDEX, _key);
    return 1;
}

bool fetch(lua_State* L, int lo, unsigned char* out, const char* signature)
{
    uint16_t value = 0;
    if (!luaval_to_uint16(L, lo, &value, signature))
        return false;
    *out = static_cast<unsigned char>(value & 0xFFu);
    return true;
}

namespace {

// Hands the event's arguments to the event it replaced (upvalue 1).
int callOriginalEvent(lua_State* L, int results)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, results);
    return results;
}

// A field stored on a class table (kt.Node.EventDispatcher = f) lands in that table. tolua++'s own
// class event hands such a store to the metatable's metatable with the same table, which for a
// derived class is the same event again: a recursion that only the C stack limit ends. Objects
// keep tolua++'s handling (setters, then the object's own fields), kept as the upvalue.
int classNewIndex(lua_State* L)
{
    if (lua_istable(L, 1))
    {
        lua_settop(L, 3);
        lua_rawset(L, 1);
        return 0;
    }
    return callOriginalEvent(L, 0);
}

// A method looked up on an object, the call every script line makes. tolua++'s own event tries the
// key as a number and interns ".get" at each level of inheritance; this one walks the same levels
// in the same order (the object's peer table, then each metatable's methods and its ".get" readers)
// with no conversions. Number keys, reader arrays and anything not an object go to tolua++'s event,
// kept as upvalue 1; upvalue 2 holds ".get".
int objectIndex(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_type(L, 2) != LUA_TSTRING)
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
    lua_pushvalue(L, 1);
    while (lua_getmetatable(L, -1))
    {
        lua_remove(L, -2);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1))
            return 1;
        lua_pop(L, 1);
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_rawget(L, -2);
        if (lua_istable(L, -1))
        {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_iscfunction(L, -1))
            {
                lua_pushvalue(L, 1);
                lua_pushvalue(L, 2);
                lua_call(L, 2, 1);
                return 1;
            }
            if (lua_istable(L, -1))
            {
                lua_settop(L, 2);
                return callOriginalEvent(L, 1);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_settop(L, 2);
    lua_pushnil(L);
    return 1;
}

// Replaces a class metatable's event by `event` with the old one as its first upvalue and
// `extraUpvalues` values from the stack top after it, once.
void wrapClassEvent(lua_State* L, const char* luaType, const char* eventName, lua_CFunction event,
                    int extraUpvalues)
{
    luaL_getmetatable(L, luaType);
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, eventName);
        if (lua_isfunction(L, -1) && lua_tocfunction(L, -1) != event)
        {
            for (int i = 0; i < extraUpvalues; ++i)
                lua_pushvalue(L, -2 - extraUpvalues);
            lua_pushcclosure(L, event, 1 + extraUpvalues);
            lua_setfield(L, -2, eventName);
        }
        else
        {
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1 + extraUpvalues);
}

void installClassEvents(lua_State* L, const char* luaType)
{
    wrapClassEvent(L, luaType, "__newindex", classNewIndex, 0);
    lua_pushliteral(L, ".get");
    wrapClassEvent(L, luaType, "__index", objectIndex, 1);
}

} // namespace

void registerClassTable(lua_State* L, const char* className, const char* luaType,
                        const char* baseType, const luaL_Reg* methods, lua_CFunction collector)
{
    AcceptedMetatables::forgetAll();
    tolua_usertype(L, luaType);
    tolua_cclass(L, className, luaType, baseType, collector);
    installClassEvents(L, luaType);
    tolua_beginmodule(L, className);
    for (const luaL_Reg* method = methods; method != nullptr && method->name != nullptr; ++method)
        tolua_function(L, method->name, method->func);
    tolua_endmodule(L);
}

void addMethods(lua_State* L, const char* luaType, const luaL_Reg* methods)
{
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        for (const luaL_Reg* method = methods; method->name != nullptr; ++method)
        {
            lua_pushstring(L, method->name);
            lua_pushcfunction(L, method->func);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

} // namespace kite::luabinding
