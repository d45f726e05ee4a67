#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"

#include "kite/scripting/lua-bindings/manual/AcceptedMetatables.h"
#include "kite/scripting/lua-bindings/manual/ObjectMethodLookup.h"

#include <string>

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
        return "%s has wrong number of arguments: %d, was expecting %d%s \n";
    case WrongCount::Static:
        return "%s has wrong number of arguments: %d, was expecting %d%s\n ";
    case WrongCount::Handler:
        return "%s has wrong number of arguments: %d, was expecting %d%s\n";
    case WrongCount::OverloadedStatic:
        break;
    }
    return "%s has wrong number of arguments: %d, was expecting %d%s";
}

// " (argument N is nil)" for the first of the call's arguments that is nil where `nilRefusing`
// says the forms tried take no nil, else "".
std::string nilArgumentNote(lua_State* L, unsigned nilRefusing)
{
    const int argc = argumentCount(L);
    for (int argument = 0; argument < argc && argument < 32; ++argument)
    {
        if ((nilRefusing >> argument & 1u) != 0 && lua_isnil(L, argument + 2))
            return " (argument " + std::to_string(argument + 1) + " is nil)";
    }
    return {};
}

} // namespace

int raiseWrongCount(lua_State* L, const ModuleStyle& style, WrongCount form, const char* signature,
                    int argc, int expected, unsigned nilRefusing)
{
    // Only a call of the expected count has its nil named: that nil is why a count that fits
    // seems wrong ("1, was expecting 1").
    const std::string note = argc == expected ? nilArgumentNote(L, nilRefusing) : std::string();
    lua_pushfstring(L, wrongCountFormat(form), signature, argc, expected, note.c_str());
    return raiseTop(L, style);
}

int raiseInvalidArguments(lua_State* L, const ModuleStyle& style, const char* bindingName,
                          unsigned nilRefusing)
{
    lua_pushfstring(L, "invalid arguments in function '%s'%s", bindingName,
                    nilArgumentNote(L, nilRefusing).c_str());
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
// otherwise); null for a dead object. The bindings' inline path has found nothing known: this is
// tolua++'s check by name, which teaches that path the metatable.
void* selfOfType(lua_State* L, const ModuleStyle& style, const char* luaType,
                 const char* bindingName)
{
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

bool isStringArgument(lua_State* L, int lo, tolua_Error* err)
{
    if (!lua_isnil(L, lo))
        return tolua_isstring(L, lo, 0, err) != 0;
    err->index = lo;
    err->array = 0;
    err->type = "string";
    return false;
}

void refuseNilStrings(lua_State* L, const char* methodName, std::initializer_list<int> positions)
{
    for (const int lo : positions)
    {
        tolua_Error err;
        if (lua_isnil(L, lo) && !isStringArgument(L, lo, &err))
            raiseObjectCheck(L, ModuleStyle{}, methodName, err);
    }
}

bool fetch(lua_State* L, int lo, unsigned char* out, const char* signature)
{
    uint16_t value = 0;
    if (!luaval_to_uint16(L, lo, &value, signature))
        return false;
    *out = static_cast<unsigned char>(value & 0xFFu);
    return true;
}

void registerClassTable(lua_State* L, const char* className, const char* luaType,
                        const char* baseType, const luaL_Reg* methods, lua_CFunction collector)
{
    AcceptedMetatables::forgetAll();
    tolua_usertype(L, luaType);
    tolua_cclass(L, className, luaType, baseType, collector);
    ObjectMethodLookup::installForClass(L, luaType);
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

namespace {

// Pushes the table under `key` in the table at `index`, creating it when missing.
void pushSubtable(lua_State* L, int index, const char* key)
{
    lua_pushstring(L, key);
    lua_rawget(L, index);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, index);
}

// __index of a class with fields: (object, key). Upvalues: the getters, the metatable. Objects of
// such a class keep this lookup when they hold fields of their own.
int indexWithVariables(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isfunction(L, -1))
    {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    lua_pop(L, 1);
    // The object's own fields (its tolua++ peer), then the class tables, bases included, as the
    // method lookup walks them.
    if (lua_type(L, 1) == LUA_TUSERDATA)
    {
        lua_getfenv(L, 1);
        if (!lua_rawequal(L, -1, TOLUA_NOPEER))
        {
            lua_pushvalue(L, 2);
            lua_gettable(L, -2);
            if (!lua_isnil(L, -1))
                return 1;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(2));
    return 1;
}

// __newindex of a class with fields: (object, key, value). Upvalues: the setters, the store
// that was there before.
int newIndexWithVariables(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isfunction(L, -1))
    {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    lua_pop(L, 1);
    if (lua_isfunction(L, lua_upvalueindex(2)))
    {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_insert(L, 1);
        lua_call(L, 3, 0);
    }
    return 0;
}

} // namespace

void addVariables(lua_State* L, const char* luaType, std::initializer_list<Variable> variables)
{
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    const int mt = lua_gettop(L);
    pushSubtable(L, mt, ".get");
    pushSubtable(L, mt, ".set");
    for (const Variable& variable : variables)
    {
        lua_pushstring(L, variable.name);
        lua_pushcfunction(L, variable.get);
        lua_rawset(L, mt + 1);
        lua_pushstring(L, variable.name);
        lua_pushcfunction(L, variable.set);
        lua_rawset(L, mt + 2);
    }
    // __index: the getters, then the class tables.
    lua_pushstring(L, "__index");
    lua_pushvalue(L, mt + 1);
    lua_pushvalue(L, mt);
    lua_pushcclosure(L, indexWithVariables, 2);
    lua_rawset(L, mt);
    // __newindex: the setters, then the store that was there.
    lua_pushstring(L, "__newindex");
    lua_pushvalue(L, mt + 2);
    lua_pushstring(L, "__newindex");
    lua_rawget(L, mt);
    lua_pushcclosure(L, newIndexWithVariables, 2);
    lua_rawset(L, mt);
    lua_settop(L, mt - 1);
}

} // namespace kite::luabinding
