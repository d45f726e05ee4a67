#include "kite/scripting/lua-bindings/manual/register_all_kite_deprecated.h"

#include "kite/runtime/Mat4.h"
#include "kite/runtime/kmGL.h"

#include <algorithm>

namespace kite {

namespace {

// The matrix functions of older scripts, on the model-view stack. A wrong argument raises tolua's
// argument error naming the function and changes nothing.

int raiseArgumentError(lua_State* L, const char* text, tolua_Error* err)
{
    tolua_error(L, text, err);
    return 0;
}

int lua_kmGLPushMatrix(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isnoobj(L, 1, &err))
        return raiseArgumentError(L, "#ferror in function 'kmGLPushMatrix'.", &err);
    kmGLPushMatrix();
    return 0;
}

int lua_kmGLPopMatrix(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isnoobj(L, 1, &err))
        return raiseArgumentError(L, "#ferror in function 'kmGLPopMatrix'.", &err);
    kmGLPopMatrix();
    return 0;
}

int lua_kmGLTranslatef(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isnumber(L, 1, 0, &err) || !tolua_isnumber(L, 2, 0, &err)
        || !tolua_isnumber(L, 3, 0, &err) || !tolua_isnoobj(L, 4, &err))
        return raiseArgumentError(L, "#ferror in function 'kmGLTranslatef'.", &err);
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
        return raiseArgumentError(L, "#ferror in function 'kmGLLoadMatrix'.", &err);
    const int count = std::min(static_cast<int>(lua_objlen(L, 1)), 16);
    if (!tolua_isnumberarray(L, 1, count, 0, &err))
        return raiseArgumentError(L, "#ferror in function 'kmGLLoadMatrix'.", &err);
    Mat4 matrix;
    for (int i = 0; i < count; ++i)
        matrix.m[i] = static_cast<float>(tolua_tofieldnumber(L, 1, i + 1, 0));
    kmGLLoadMatrix(&matrix);
    return 0;
}

} // namespace

// The older scripts' global names; the classes among them (KTPoint, KTRect, KTSize, KTArray,
// KTString and the old label classes) come before the matrix functions as the engine gains them.
int register_all_kite_deprecated(lua_State* L)
{
    if (L == nullptr)
        return 0;
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_function(L, "kmGLPushMatrix", lua_kmGLPushMatrix);
    tolua_function(L, "kmGLTranslatef", lua_kmGLTranslatef);
    tolua_function(L, "kmGLPopMatrix", lua_kmGLPopMatrix);
    tolua_function(L, "kmGLLoadMatrix", lua_kmGLLoadMatrix);
    tolua_endmodule(L);
    return 0;
}

} // namespace kite
