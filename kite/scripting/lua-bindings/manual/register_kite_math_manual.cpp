#include "kite/scripting/lua-bindings/manual/register_kite_math_manual.h"

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

namespace kite {

namespace {

// None of these checks its count strictly: an argument that does not convert gives no result,
// never an error, so scripts can test the result for nil.

double numberAt(lua_State* L, int index)
{
    return lua_isnumber(L, index) ? lua_tonumber(L, index) : 0.0;
}

int mat4_getInversed(lua_State* L)
{
    Mat4 matrix;
    if (!luaval_to_mat4(L, 1, &matrix))
        return 0;
    mat4_to_luaval(L, matrix.getInversed());
    return 1;
}

int mat4_transformVector(lua_State* L)
{
    const int argc = lua_gettop(L);
    Mat4 matrix;
    if (argc == 6)
    {
        if (!luaval_to_mat4(L, 1, &matrix) || !lua_istable(L, 6))
            return 0;
        Vec3 result;
        matrix.transformVector(
            static_cast<float>(numberAt(L, 2)), static_cast<float>(numberAt(L, 3)),
            static_cast<float>(numberAt(L, 4)), static_cast<float>(numberAt(L, 5)), &result);
        vec3_to_luaval(L, result);
        return 1;
    }
    if (argc == 3)
    {
        Vec4 vector;
        if (!luaval_to_mat4(L, 1, &matrix) || !luaval_to_vec4(L, 2, &vector) || !lua_istable(L, 3))
            return 0;
        Vec4 result;
        matrix.transformVector(vector, &result);
        vec4_to_luaval(L, result);
        return 1;
    }
    return 0;
}

int mat4_decompose(lua_State* L)
{
    Mat4 matrix;
    if (!luaval_to_mat4(L, 1, &matrix))
        return 0;
    Vec3 scale;
    Quaternion rotation;
    Vec3 translation;
    // A part is asked for by a table in its place; the table's values are not used.
    const bool wantScale = !lua_isnoneornil(L, 2);
    const bool wantRotation = !lua_isnoneornil(L, 3);
    const bool wantTranslation = !lua_isnoneornil(L, 4);
    if ((wantScale && !luaval_to_vec3(L, 2, &scale))
        || (wantRotation && !luaval_to_quaternion(L, 3, &rotation))
        || (wantTranslation && !luaval_to_vec3(L, 4, &translation)))
        return 0;
    if (!wantScale && !wantRotation && !wantTranslation)
        return 0;
    matrix.decompose(wantScale ? &scale : nullptr, wantRotation ? &rotation : nullptr,
                     wantTranslation ? &translation : nullptr);
    lua_newtable(L);
    if (wantScale)
    {
        vec3_to_luaval(L, scale);
        lua_setfield(L, -2, "scale");
    }
    if (wantRotation)
    {
        quaternion_to_luaval(L, rotation);
        lua_setfield(L, -2, "rotation");
    }
    if (wantTranslation)
    {
        vec3_to_luaval(L, translation);
        lua_setfield(L, -2, "translation");
    }
    return 1;
}

int mat4_multiply(lua_State* L)
{
    Mat4 left;
    Mat4 right;
    if (!luaval_to_mat4(L, 1, &left) || !luaval_to_mat4(L, 2, &right))
        return 0;
    Mat4 product = left;
    product.multiply(right);
    mat4_to_luaval(L, product);
    return 1;
}

int vec3_cross(lua_State* L)
{
    const int argc = lua_gettop(L);
    if (argc != 2 && argc != 3)
        return 0;
    Vec3 a;
    Vec3 b;
    if (!luaval_to_vec3(L, 1, &a) || !luaval_to_vec3(L, 2, &b) || (argc == 3 && !lua_istable(L, 3)))
        return 0;
    Vec3 result;
    Vec3::cross(a, b, &result);
    vec3_to_luaval(L, result);
    return 1;
}

} // namespace

int register_kite_math_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_function(L, "mat4_getInversed", mat4_getInversed);
    tolua_function(L, "mat4_transformVector", mat4_transformVector);
    tolua_function(L, "mat4_decompose", mat4_decompose);
    tolua_function(L, "mat4_multiply", mat4_multiply);
    tolua_function(L, "vec3_cross", vec3_cross);
    tolua_endmodule(L);
    return 0;
}

} // namespace kite
