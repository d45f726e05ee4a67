#include "kite/scripting/lua-bindings/manual/register_all_kite_deprecated.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_deprecated_labels.h"

#include "kite/runtime/Mat4.h"
#include "kite/frame/kmGL.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_deprecated_containers.h"

#include <algorithm>
#include <initializer_list>

namespace kite {

namespace {

// The matrix functions of older scripts, on the model-view stack. A wrong argument raises tolua's
// argument error naming the function and changes nothing.

// kmGLPushMatrix and kmGLPopMatrix take nothing.
int callWithoutArguments(lua_State* L, const char* errorText, void (*operation)())
{
    tolua_Error err;
    if (!tolua_isnoobj(L, 1, &err))
        return luabinding::raiseToluaError(L, errorText, &err);
    operation();
    return 0;
}

int lua_kmGLPushMatrix(lua_State* L)
{
    return callWithoutArguments(L, "#ferror in function 'kmGLPushMatrix'.", kmGLPushMatrix);
}

int lua_kmGLPopMatrix(lua_State* L)
{
    return callWithoutArguments(L, "#ferror in function 'kmGLPopMatrix'.", kmGLPopMatrix);
}

int lua_kmGLTranslatef(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isnumber(L, 1, 0, &err) || !tolua_isnumber(L, 2, 0, &err)
        || !tolua_isnumber(L, 3, 0, &err) || !tolua_isnoobj(L, 4, &err))
        return luabinding::raiseToluaError(L, "#ferror in function 'kmGLTranslatef'.", &err);
    kmGLTranslatef(static_cast<float>(lua_tonumber(L, 1)), static_cast<float>(lua_tonumber(L, 2)),
                   static_cast<float>(lua_tonumber(L, 3)));
    return 0;
}

// The table's numbers become the matrix's elements in storage order, over the identity; past
// the sixteenth they are not read, so nothing is written beyond the matrix.
int lua_kmGLLoadMatrix(lua_State* L)
{
    tolua_Error err;
    if (!tolua_istable(L, 1, 0, &err) || !tolua_isnoobj(L, 2, &err))
        return luabinding::raiseToluaError(L, "#ferror in function 'kmGLLoadMatrix'.", &err);
    const int count = std::min(static_cast<int>(lua_objlen(L, 1)), 16);
    if (!tolua_isnumberarray(L, 1, count, 0, &err))
        return luabinding::raiseToluaError(L, "#ferror in function 'kmGLLoadMatrix'.", &err);
    Mat4 matrix;
    for (int i = 0; i < count; ++i)
        matrix.m[i] = static_cast<float>(tolua_tofieldnumber(L, 1, i + 1, 0));
    kmGLLoadMatrix(&matrix);
    return 0;
}

// KTPoint, KTRect and KTSize make the plain tables every other binding takes: with numbers for
// all their fields (each through a 32-bit float), or with none for a table of zeros.
struct ValueClass
{
    const char* type;
    std::initializer_list<const char*> fields;
};

const ValueClass kPoint{"KTPoint", {"x", "y"}};
const ValueClass kRect{"KTRect", {"x", "y", "width", "height"}};
const ValueClass kSize{"KTSize", {"width", "height"}};

int makeValueTable(lua_State* L, const ValueClass& valueClass)
{
    tolua_Error err;
    const int count = static_cast<int>(valueClass.fields.size());
    bool numeric = tolua_isusertable(L, 1, valueClass.type, 0, &err);
    for (int i = 0; numeric && i < count; ++i)
        numeric = tolua_isnumber(L, 2 + i, 0, &err);
    numeric = numeric && tolua_isnoobj(L, 2 + count, &err);
    // The empty form is tried next; its check gives the error.
    if (!numeric
        && (!tolua_isusertable(L, 1, valueClass.type, 0, &err) || !tolua_isnoobj(L, 2, &err)))
        return luabinding::raiseToluaError(L, "#ferror in function 'new'.", &err);
    lua_createtable(L, 0, count);
    int index = 2;
    for (const char* field : valueClass.fields)
    {
        lua_pushnumber(L, numeric ? static_cast<float>(lua_tonumber(L, index++)) : 0.0f);
        lua_setfield(L, -2, field);
    }
    return 1;
}

int lua_KTPoint_new(lua_State* L)
{
    return makeValueTable(L, kPoint);
}

int lua_KTRect_new(lua_State* L)
{
    return makeValueTable(L, kRect);
}

int lua_KTSize_new(lua_State* L)
{
    return makeValueTable(L, kSize);
}

// A class whose `new`, `new_local` and call all make its value table.
void registerValueClass(lua_State* L, const char* type, lua_CFunction make)
{
    tolua_cclass(L, type, type, "", nullptr);
    tolua_beginmodule(L, type);
    tolua_function(L, "new", make);
    tolua_function(L, "new_local", make);
    tolua_function(L, ".call", make);
    tolua_endmodule(L);
}

} // namespace

// The older scripts' global names, the old label classes among them (in "kt").
int register_all_kite_deprecated(lua_State* L)
{
    if (L == nullptr)
        return 0;
    tolua_open(L);
    for (const char* type : {kPoint.type, kRect.type, kSize.type})
        tolua_usertype(L, type);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    registerValueClass(L, kPoint.type, lua_KTPoint_new);
    registerValueClass(L, kRect.type, lua_KTRect_new);
    registerValueClass(L, kSize.type, lua_KTSize_new);
    luabinding::registerDeprecatedContainers(L);
    tolua_endmodule(L);
    // The labels' register-all opens the global table and "kt" itself.
    register_all_kite_deprecated_labels(L);
    tolua_beginmodule(L, nullptr);
    tolua_function(L, "kmGLPushMatrix", lua_kmGLPushMatrix);
    tolua_function(L, "kmGLTranslatef", lua_kmGLTranslatef);
    tolua_function(L, "kmGLPopMatrix", lua_kmGLPopMatrix);
    tolua_function(L, "kmGLLoadMatrix", lua_kmGLLoadMatrix);
    tolua_endmodule(L);
    return 0;
}

} // namespace kite
