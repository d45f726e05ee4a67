#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include "kite/runtime/Log.h"
#include "kite/runtime/Ref.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/ObjectMethodLookup.h"
#include "kite/scripting/lua-bindings/manual/tolua_value_root.h"

#include <cstdlib>

namespace kite {

namespace {

const char* const kPtrMappingKey = "toluafix_refid_ptr_mapping";
const char* const kTypeMappingKey = "toluafix_refid_type_mapping";
const char* const kFunctionMappingKey = "toluafix_refid_function_mapping";

// Handler ids are unique for the whole process, across Lua states.
int s_lastFunctionRefId = 0;

void pushRegistryTable(lua_State* L, const char* key)
{
    lua_pushstring(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void createRegistryTable(lua_State* L, const char* key)
{
    lua_pushstring(L, key);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Restores the stack top on every way out of a function that promises to leave the stack alone.
class StackTopGuard
{
public:
    explicit StackTopGuard(lua_State* L)
        : _L(L)
        , _top(lua_gettop(L))
    {
    }
    ~StackTopGuard() { lua_settop(_L, _top); }
    StackTopGuard(const StackTopGuard&) = delete;
    StackTopGuard& operator=(const StackTopGuard&) = delete;

private:
    lua_State* _L;
    int _top;
};

// tolua++ registers a class by creating its metatable under the class name.
bool isRegisteredType(lua_State* L, const char* type)
{
    luaL_getmetatable(L, type);
    const bool registered = lua_istable(L, -1);
    lua_pop(L, 1);
    return registered;
}

// Empties the user data of the pointer in the type's "tolua_ubox" and takes it out of that table,
// so that the next push of an object at the same address makes a new user data. Leaves values on
// the stack for the caller's guard to drop.
int emptyUserData(lua_State* L, void* ptr, const char* type)
{
    toluafix_push_ubox(L, type);
    const int ubox = lua_gettop(L);
    if (!lua_istable(L, ubox))
        return -3;
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, ubox);
    if (!lua_isuserdata(L, -1))
        return -3;

    // The fields scripts stored on the object go with it.
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    lua_setfenv(L, -2);

    auto* block = static_cast<void**>(lua_touserdata(L, -1));
    if (block == nullptr)
    {
        log("[LUA ERROR] remove object with NULL userdata, ptr: %p, type: %s", ptr, type);
        return -1;
    }
    *block = nullptr;

    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, ubox);
    return 0;
}

} // namespace

void toluafix_push_ubox(lua_State* L, const char* type)
{
    luaL_getmetatable(L, type);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (lua_istable(L, -1))
            return;
    }
    lua_pop(L, 1);
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void toluafix_open(lua_State* L)
{
    createRegistryTable(L, kPtrMappingKey);
    createRegistryTable(L, kTypeMappingKey);
    createRegistryTable(L, kFunctionMappingKey);
}

int toluafix_pushusertype_ktobject(lua_State* L, int refid, int* p_refid, void* ptr,
                                   const char* type)
{
    if (ptr == nullptr || p_refid == nullptr)
    {
        lua_pushnil(L);
        return -1;
    }
    const char* luaType = getLuaTypeName(static_cast<Ref*>(ptr), type);
    if (luaType == nullptr || !isRegisteredType(L, luaType))
    {
        log("[LUA ERROR] push KTObject of unregistered Lua type %s, refid: %d, ptr: %p",
            luaType ? luaType : "(null)", refid, ptr);
        lua_pushnil(L);
        return -1;
    }

    if (*p_refid == 0)
        *p_refid = refid;
    // Recorded once per state: an object that already met an earlier Lua state keeps its Lua id,
    // yet this state must still know it, or its user data would outlive the object unemptied.
    pushRegistryTable(L, kPtrMappingKey);
    lua_rawgeti(L, -1, *p_refid);
    const bool known = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!known)
    {
        lua_pushlightuserdata(L, ptr);
        lua_rawseti(L, -2, *p_refid);

        pushRegistryTable(L, kTypeMappingKey);
        lua_pushstring(L, luaType);
        lua_rawseti(L, -2, *p_refid);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    tolua_pushusertype_and_addtoroot(L, ptr, luaType);
    return 0;
}

int toluafix_pushusertype_ktobject(lua_State* L, Ref* object, const char* type)
{
    if (object == nullptr)
        return toluafix_pushusertype_ktobject(L, 0, nullptr, nullptr, type);
    int luaId = object->getLuaId();
    const int objectId = static_cast<int>(object->getObjectId());
    const int status = toluafix_pushusertype_ktobject(L, objectId, &luaId, object, type);
    object->setLuaId(luaId);
    return status;
}

void toluafix_push_registry_table(lua_State* L, const char* key)
{
    pushRegistryTable(L, key);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void toluafix_pushusertype_or_nil(lua_State* L, void* value, const char* type)
{
    if (value == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    if (type == nullptr || !isRegisteredType(L, type))
    {
        log("[LUA ERROR] push object of unregistered Lua type %s, ptr: %p", type ? type : "(null)",
            value);
        lua_pushnil(L);
        return;
    }
    tolua_pushusertype(L, value, type);
    luabinding::ObjectMethodLookup::keepOwnFieldsVisible(L, -1);
}

int toluafix_remove_ktobject_by_refid(lua_State* L, int refid)
{
    if (refid == 0)
        return -1;
    StackTopGuard guard(L);

    pushRegistryTable(L, kPtrMappingKey);
    lua_rawgeti(L, -1, refid);
    if (lua_isnil(L, -1))
        return -2;
    void* ptr = lua_touserdata(L, -1);
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawseti(L, -2, refid);

    pushRegistryTable(L, kTypeMappingKey);
    lua_rawgeti(L, -1, refid);
    if (lua_isnil(L, -1))
    {
        log("[LUA ERROR] remove KTObject with NULL type, refid: %d, ptr: %p", refid, ptr);
        return -1;
    }
    const char* type = lua_tostring(L, -1); // stays on the stack, so it stays valid
    lua_pushnil(L);
    lua_rawseti(L, -3, refid);

    tolua_remove_value_from_root(L, ptr);
    return emptyUserData(L, ptr, type);
}

int toluafix_remove_plain_object(lua_State* L, void* ptr, const char* type)
{
    if (ptr == nullptr || type == nullptr)
        return -1;
    StackTopGuard guard(L);
    return emptyUserData(L, ptr, type);
}

int toluafix_ref_function(lua_State* L, int lo, int def)
{
    if (!lua_isfunction(L, lo))
        return 0;
    const int function = lo < 0 && lo > LUA_REGISTRYINDEX ? lua_gettop(L) + lo + 1 : lo;
    const int refid = ++s_lastFunctionRefId;
    pushRegistryTable(L, kFunctionMappingKey);
    lua_pushvalue(L, function);
    lua_rawseti(L, -2, refid);
    lua_pop(L, 1);
    return refid;
}

void toluafix_get_function_by_refid(lua_State* L, int refid)
{
    pushRegistryTable(L, kFunctionMappingKey);
    lua_rawgeti(L, -1, refid);
    lua_remove(L, -2);
}

void toluafix_remove_function_by_refid(lua_State* L, int refid)
{
    pushRegistryTable(L, kFunctionMappingKey);
    lua_pushnil(L);
    lua_rawseti(L, -2, refid);
    lua_pop(L, 1);
}

int toluafix_isfunction(lua_State* L, int lo, const char* type, int def, tolua_Error* err)
{
    if (lua_gettop(L) >= std::abs(lo) && lua_isfunction(L, lo))
        return 1;
    err->index = lo;
    err->array = 0;
    err->type = "[not function]";
    return 0;
}

int toluafix_totable(lua_State* L, int lo, int def)
{
    return lo;
}

} // namespace kite
