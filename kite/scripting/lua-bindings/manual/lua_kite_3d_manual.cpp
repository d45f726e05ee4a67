#include "kite/scripting/lua-bindings/manual/lua_kite_3d_manual.h"

#include "kite/3d/OBB.h"
#include "kite/3d/Ray.h"
#include "kite/3d/Sprite3D.h"
#include "kite/runtime/AABB.h"
#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaMainStateFunction.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_blend_manual.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kite {

namespace {

using luabinding::WrongCount;

const luabinding::ModuleStyle kStyle{true};

const char* const kSpriteType = "kt.Sprite3D";
const char* const kAABBType = "kt.AABB";
const char* const kOBBType = "kt.OBB";
const char* const kRayType = "kt.Ray";

int raiseCount(lua_State* L, WrongCount form, const char* signature, int argc, int expected)
{
    return luabinding::raiseWrongCount(L, kStyle, form, signature, argc, expected);
}

// A new value owned by the script: Lua's collector deletes it.
template <class T>
int pushOwned(lua_State* L, T* value, const char* luaType)
{
    return luabinding::pushConstructed(L, value, luaType);
}

// The point tables of the array table at lo, the first `count` of them. False, with nothing
// changed, when one of them is not a point.
bool readPoints(lua_State* L, int lo, size_t count, std::vector<Vec3>* points,
                const char* signature)
{
    std::vector<Vec3> read(count);
    for (size_t i = 0; i < count; ++i)
    {
        lua_rawgeti(L, lo, static_cast<int>(i + 1));
        const bool ok = luaval_to_vec3(L, lua_gettop(L), &read[i], signature);
        lua_pop(L, 1);
        if (!ok)
            return false;
    }
    *points = std::move(read);
    return true;
}

void pushPoints(lua_State* L, const std::vector<Vec3>& points)
{
    lua_createtable(L, static_cast<int>(points.size()), 0);
    for (size_t i = 0; i < points.size(); ++i)
    {
        vec3_to_luaval(L, points[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

// The length of the table at lo, or -1 when it holds no table.
int tableLength(lua_State* L, int lo)
{
    return lua_istable(L, lo) ? static_cast<int>(lua_objlen(L, lo)) : -1;
}

// Variables: reading gives a copy {x, y, z}; writing takes a point table and leaves the field as
// it was for anything else.
template <class T, Vec3 T::*Field>
int getField(lua_State* L)
{
    auto* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr)
        return 0;
    vec3_to_luaval(L, self->*Field);
    return 1;
}

template <class T, Vec3 T::*Field>
int setField(lua_State* L)
{
    auto* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    Vec3 value;
    if (self != nullptr && luaval_to_vec3(L, 2, &value, "setting a point variable"))
        self->*Field = value;
    return 0;
}

// The methods every value class shares.

// transform(matrix): a table of exactly 16 numbers.
template <class T>
int transformValue(lua_State* L, const char* luaType, const char* signature)
{
    T* self = luabinding::checkManualSelf<T>(L, luaType, "transform");
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Instance, signature, argc, 1);
    Mat4 matrix;
    if (luaval_to_mat4(L, 2, &matrix, signature))
        self->transform(matrix);
    return 0;
}

// containPoint(point): a boolean; nothing when the point does not convert.
template <class T>
int containPoint(lua_State* L, const char* luaType, const char* signature)
{
    T* self = luabinding::checkManualSelf<T>(L, luaType, "containPoint");
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Instance, signature, argc, 1);
    Vec3 point;
    if (!luaval_to_vec3(L, 2, &point, signature))
        return 0;
    lua_pushboolean(L, self->containPoint(point));
    return 1;
}

// reset(): the value, emptied.
template <class T>
int resetValue(lua_State* L, const char* luaType, const char* signature)
{
    T* self = luabinding::checkManualSelf<T>(L, luaType, "reset");
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseCount(L, WrongCount::Instance, signature, argc, 0);
    self->reset();
    lua_settop(L, 1);
    return 1;
}

// intersects(obb): a boolean; nothing for anything but an oriented box.
template <class T>
int intersectsOBB(lua_State* L, const char* luaType, const char* signature)
{
    T* self = luabinding::checkManualSelf<T>(L, luaType, "intersects");
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Instance, signature, argc, 1);
    tolua_Error err;
    auto* other = tolua_isusertype(L, 2, kOBBType, 0, &err)
                      ? static_cast<OBB*>(tolua_tousertype(L, 2, nullptr))
                      : nullptr;
    if (other == nullptr)
        return 0;
    lua_pushboolean(L, self->intersects(*other));
    return 1;
}

// new(): the default value; new(a, b): the value made from two points (a box's corners, a ray's
// origin and direction). Anything else raises the count error.
template <class T>
int newFromTwoPoints(lua_State* L, const char* luaType, const char* signature)
{
    const int argc = luabinding::argumentCount(L);
    if (argc == 0)
        return pushOwned(L, new T(), luaType);
    Vec3 first;
    Vec3 second;
    if (argc == 2 && luaval_to_vec3(L, 2, &first, signature)
        && luaval_to_vec3(L, 3, &second, signature))
        return pushOwned(L, new T(first, second), luaType);
    return raiseCount(L, WrongCount::Instance, signature, argc, 0);
}

// set(a, b) of the values made from two points; nothing changes when one does not convert.
template <class T>
int setTwoPoints(lua_State* L, const char* luaType, const char* signature)
{
    T* self = luabinding::checkManualSelf<T>(L, luaType, "set");
    const int argc = luabinding::argumentCount(L);
    if (argc != 2)
        return raiseCount(L, WrongCount::Instance, signature, argc, 2);
    Vec3 first;
    Vec3 second;
    if (luaval_to_vec3(L, 2, &first, signature) && luaval_to_vec3(L, 3, &second, signature))
        self->set(first, second);
    return 0;
}

struct Variable
{
    const char* name;
    lua_CFunction get;
    lua_CFunction set;
};

template <class T, Vec3 T::*Field>
Variable pointVariable(const char* name)
{
    return {name, &getField<T, Field>, &setField<T, Field>};
}

// Registered with tolua++'s own lookup, not the engine classes' fast one: that one reads class
// tables only, and these classes' variables live in tolua++'s getter and setter tables.
template <class T>
void registerValueClass(lua_State* L, const char* className, const char* luaType,
                        const luaL_Reg* methods, std::initializer_list<Variable> variables)
{
    tolua_usertype(L, luaType);
    tolua_cclass(L, className, luaType, "", luabinding::collectOwnedObject<T>);
    tolua_beginmodule(L, className);
    for (const luaL_Reg* method = methods; method->name != nullptr; ++method)
        tolua_function(L, method->name, method->func);
    for (const Variable& variable : variables)
        tolua_variable(L, variable.name, variable.get, variable.set);
    tolua_endmodule(L);
    registerLuaTypeName<T>(className, luaType);
}

// kt.AABB ----------------------------------------------------------------------------------------

int lua_kite_3d_AABB_new(lua_State* L)
{
    return newFromTwoPoints<AABB>(L, kAABBType, "kt.AABB:AABB");
}

int lua_kite_3d_AABB_reset(lua_State* L)
{
    return resetValue<AABB>(L, kAABBType, "kt.AABB:reset");
}

int lua_kite_3d_AABB_set(lua_State* L)
{
    return setTwoPoints<AABB>(L, kAABBType, "kt.AABB:set");
}

int lua_kite_3d_AABB_transform(lua_State* L)
{
    return transformValue<AABB>(L, kAABBType, "kt.AABB:transform");
}

int lua_kite_3d_AABB_getCenter(lua_State* L)
{
    auto* self = luabinding::checkManualSelf<AABB>(L, kAABBType, "getCenter");
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseCount(L, WrongCount::Instance, "kt.AABB:getCenter", argc, 0);
    vec3_to_luaval(L, self->getCenter());
    return 1;
}

int lua_kite_3d_AABB_isEmpty(lua_State* L)
{
    auto* self = luabinding::checkManualSelf<AABB>(L, kAABBType, "isEmpty");
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseCount(L, WrongCount::Instance, "kt.AABB:isEmpty", argc, 0);
    lua_pushboolean(L, self->isEmpty());
    return 1;
}

// A new array table of the eight corners: scripts have no native point array to fill.
int lua_kite_3d_AABB_getCorners(lua_State* L)
{
    auto* self = luabinding::checkManualSelf<AABB>(L, kAABBType, "getCorners");
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseCount(L, WrongCount::Instance, "kt.AABB:getCorners", argc, 0);
    std::vector<Vec3> corners(8);
    self->getCorners(corners.data());
    pushPoints(L, corners);
    return 1;
}

// (points [, count]): the first `count` point tables, all of them when the count is absent or
// beyond the table.
int lua_kite_3d_AABB_updateMinMax(lua_State* L)
{
    const char* const signature = "kt.AABB:updateMinMax";
    auto* self = luabinding::checkManualSelf<AABB>(L, kAABBType, "updateMinMax");
    const int argc = luabinding::argumentCount(L);
    if (argc != 1 && argc != 2)
        return raiseCount(L, WrongCount::Instance, signature, argc, 2);
    const int length = tableLength(L, 2);
    if (length < 0)
        return 0;
    ssize_t count = length;
    if (argc == 2 && !luaval_to_ssize(L, 3, &count, signature))
        return 0;
    count = std::clamp<ssize_t>(count, 0, length);
    std::vector<Vec3> points;
    if (count > 0 && readPoints(L, 2, static_cast<size_t>(count), &points, signature))
        self->updateMinMax(points.data(), static_cast<long>(points.size()));
    return 0;
}

int lua_kite_3d_AABB_containPoint(lua_State* L)
{
    return containPoint<AABB>(L, kAABBType, "kt.AABB:containPoint");
}

int register_aabb(lua_State* L)
{
    const luaL_Reg methods[] = {
        {"new", lua_kite_3d_AABB_new},
        {"reset", lua_kite_3d_AABB_reset},
        {"set", lua_kite_3d_AABB_set},
        {"transform", lua_kite_3d_AABB_transform},
        {"getCenter", lua_kite_3d_AABB_getCenter},
        {"isEmpty", lua_kite_3d_AABB_isEmpty},
        {"getCorners", lua_kite_3d_AABB_getCorners},
        {"updateMinMax", lua_kite_3d_AABB_updateMinMax},
        {"containPoint", lua_kite_3d_AABB_containPoint},
        {nullptr, nullptr},
    };
    registerValueClass<AABB>(
        L, "AABB", kAABBType, methods,
        {pointVariable<AABB, &AABB::_min>("_min"), pointVariable<AABB, &AABB::_max>("_max")});
    return 1;
}

// kt.OBB -----------------------------------------------------------------------------------------

// (): the default box; (aabb): the box around it; (points [, count]): the box fitted to the first
// `count` point tables (all of them without a count).
int lua_kite_3d_OBB_new(lua_State* L)
{
    const char* const signature = "kt.OBB:OBB";
    const int argc = luabinding::argumentCount(L);
    if (argc == 0)
        return pushOwned(L, new OBB(), kOBBType);
    tolua_Error err;
    if (argc == 1 && tolua_isusertype(L, 2, kAABBType, 0, &err))
    {
        if (auto* box = static_cast<AABB*>(tolua_tousertype(L, 2, nullptr)))
            return pushOwned(L, new OBB(*box), kOBBType);
    }
    const int length = tableLength(L, 2);
    if ((argc == 1 || argc == 2) && length >= 0)
    {
        int count = length;
        std::vector<Vec3> points;
        if ((argc == 1 || luaval_to_int32(L, 3, &count, signature))
            && readPoints(L, 2, static_cast<size_t>(std::clamp(count, 0, length)), &points,
                          signature))
            return pushOwned(L, new OBB(points.data(), static_cast<int>(points.size())), kOBBType);
    }
    return raiseCount(L, WrongCount::Instance, signature, argc, 2);
}

int lua_kite_3d_OBB_reset(lua_State* L)
{
    return resetValue<OBB>(L, kOBBType, "kt.OBB:reset");
}

int lua_kite_3d_OBB_set(lua_State* L)
{
    const char* const signature = "kt.OBB:set";
    auto* self = luabinding::checkManualSelf<OBB>(L, kOBBType, "set");
    const int argc = luabinding::argumentCount(L);
    if (argc != 5)
        return raiseCount(L, WrongCount::Instance, signature, argc, 5);
    Vec3 values[5];
    for (int i = 0; i < 5; ++i)
    {
        if (!luaval_to_vec3(L, i + 2, &values[i], signature))
            return 0;
    }
    self->set(values[0], values[1], values[2], values[3], values[4]);
    return 0;
}

int lua_kite_3d_OBB_transform(lua_State* L)
{
    return transformValue<OBB>(L, kOBBType, "kt.OBB:transform");
}

int lua_kite_3d_OBB_containPoint(lua_State* L)
{
    return containPoint<OBB>(L, kOBBType, "kt.OBB:containPoint");
}

int lua_kite_3d_OBB_intersects(lua_State* L)
{
    return intersectsOBB<OBB>(L, kOBBType, "kt.OBB:intersects");
}

// (points): the eight corners, then, for a table longer than eight, its further entries as points
// (a nil or a value that is no point gives the origin). The scratch array always holds the eight
// corners the box writes.
int lua_kite_3d_OBB_getCorners(lua_State* L)
{
    const char* const signature = "kt.OBB:getCorners";
    auto* self = luabinding::checkManualSelf<OBB>(L, kOBBType, "getCorners");
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseCount(L, WrongCount::Instance, signature, argc, 1);
    const int length = tableLength(L, 2);
    if (length <= 0)
    {
        lua_pushstring(L, "Table's len equal 0");
        return lua_error(L);
    }
    std::vector<Vec3> points(std::max(length, 8));
    for (int i = 0; i < length; ++i)
    {
        lua_rawgeti(L, 2, i + 1);
        if (!lua_isnil(L, -1) && !luaval_to_vec3(L, lua_gettop(L), &points[i], signature))
            points[i] = Vec3::ZERO;
        lua_pop(L, 1);
    }
    self->getCorners(points.data());
    pushPoints(L, points);
    return 1;
}

int register_obb(lua_State* L)
{
    const luaL_Reg methods[] = {
        {"new", lua_kite_3d_OBB_new},
        {"reset", lua_kite_3d_OBB_reset},
        {"set", lua_kite_3d_OBB_set},
        {"transform", lua_kite_3d_OBB_transform},
        {"containPoint", lua_kite_3d_OBB_containPoint},
        {"intersects", lua_kite_3d_OBB_intersects},
        {"getCorners", lua_kite_3d_OBB_getCorners},
        {nullptr, nullptr},
    };
    registerValueClass<OBB>(
        L, "OBB", kOBBType, methods,
        {pointVariable<OBB, &OBB::_center>("_center"), pointVariable<OBB, &OBB::_xAxis>("_xAxis"),
         pointVariable<OBB, &OBB::_yAxis>("_yAxis"), pointVariable<OBB, &OBB::_zAxis>("_zAxis"),
         pointVariable<OBB, &OBB::_extents>("_extents")});
    return 1;
}

// kt.Ray -----------------------------------------------------------------------------------------

int lua_kite_3d_Ray_new(lua_State* L)
{
    return newFromTwoPoints<Ray>(L, kRayType, "kt.Ray:Ray");
}

int lua_kite_3d_Ray_set(lua_State* L)
{
    return setTwoPoints<Ray>(L, kRayType, "kt.Ray:set");
}

int lua_kite_3d_Ray_transform(lua_State* L)
{
    return transformValue<Ray>(L, kRayType, "kt.Ray:transform");
}

int lua_kite_3d_Ray_intersects(lua_State* L)
{
    return intersectsOBB<Ray>(L, kRayType, "kt.Ray:intersects");
}

int register_ray(lua_State* L)
{
    const luaL_Reg methods[] = {
        {"new", lua_kite_3d_Ray_new},
        {"set", lua_kite_3d_Ray_set},
        {"transform", lua_kite_3d_Ray_transform},
        {"intersects", lua_kite_3d_Ray_intersects},
        {nullptr, nullptr},
    };
    registerValueClass<Ray>(L, "Ray", kRayType, methods,
                            {pointVariable<Ray, &Ray::_origin>("_origin"),
                             pointVariable<Ray, &Ray::_direction>("_direction")});
    return 1;
}

// kt.Sprite3D ------------------------------------------------------------------------------------

// A copy of the sprite's box as it is now, owned by the script: it stays readable after the
// sprite is gone.
int lua_kite_3d_Sprite3D_getAABB(lua_State* L)
{
    auto* self = luabinding::checkManualSelf<Sprite3D>(L, kSpriteType, "getAABB");
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseCount(L, WrongCount::Instance, "kt.Sprite3D:getAABB", argc, 0);
    auto* box = new AABB(self->getAABB());
    return pushOwned(L, box, getLuaTypeName(box, kAABBType));
}

// (modelPath, callback) or (modelPath, texturePath, callback): the class table.
int lua_kite_3d_Sprite3D_createAsync(lua_State* L)
{
    const char* const signature = "kt.Sprite3D:createAsync";
    const int argc = luabinding::argumentCount(L);
    luabinding::refuseNilStrings(L, "createAsync", {2, argc == 3 ? 3 : 2});
    std::string modelPath;
    std::string texturePath;
    const bool converted = (argc == 2 || argc == 3) && lua_isfunction(L, argc + 1)
                           && luaval_to_std_string(L, 2, &modelPath, signature)
                           && (argc == 2 || luaval_to_std_string(L, 3, &texturePath, signature));
    if (!converted)
        return raiseCount(L, WrongCount::OverloadedStatic, signature, argc, 3);
    // The callback's last copy gives the function back: after it ran, or when the load is dropped
    // unfinished with the frame loop.
    auto handler = std::make_shared<luabinding::LuaMainStateFunction>(L, argc + 1);
    auto callback = [handler](Sprite3D* sprite, void*) {
        handler->callOnce([sprite](lua_State* main) {
            luabinding::pushObject(main, sprite, kSpriteType);
            return 1;
        });
    };
    if (argc == 2)
        Sprite3D::createAsync(modelPath, callback, nullptr);
    else
        Sprite3D::createAsync(modelPath, texturePath, callback, nullptr);
    lua_settop(L, 1);
    return 1;
}

} // namespace

void register_kite_3d_sprite_manual(lua_State* L)
{
    luabinding::wrapSetBlendFunc<Sprite3D, luabinding::BlendNumbersResult::Self>(L, kSpriteType);
    const luaL_Reg methods[] = {
        {"getAABB", lua_kite_3d_Sprite3D_getAABB},
        {"createAsync", lua_kite_3d_Sprite3D_createAsync},
        {nullptr, nullptr},
    };
    luabinding::addMethods(L, kSpriteType, methods);
}

int register_all_kite_3d_manual(lua_State* L)
{
    tolua_open(L);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    register_aabb(L);
    register_obb(L);
    register_ray(L);
    tolua_endmodule(L);
    return 1;
}

} // namespace kite
