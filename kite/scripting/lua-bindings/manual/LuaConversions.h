#pragma once

#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Map.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"
#include "kite/runtime/Vector.h"
#include "kite/render/GLProgram.h"
#include "kite/platform/FontDefinition.h"
#include "kite/text/TTFConfig.h"
#include "kite/editor-support/studio/timeline/AnimationInfo.h"
#include "kite/physics/PhysicsMaterial.h"
#include "kite/physics/PhysicsRayCastInfo.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <type_traits>
#include <vector>

namespace kite {

struct PhysicsContactData;

// Moving values between the Lua stack and engine types. A reader (luaval_to_*) fills its output
// from the value at a stack position and reports whether the value was of an accepted kind; it
// never raises and leaves the stack as it found it, and on failure leaves the output untouched
// (but for the affine transform, which fails midway). The function name a reader takes belongs
// to the calling binding, which raises its own error. A writer (*_to_luaval) pushes exactly one
// new value; with a null state it does nothing.

// Numbers and numeric strings. Integer readers truncate toward zero and give 0 for NaN.
// int32: 2^31 gives INT_MIN (so 0x80000000 passes through as a flag word), other numbers
// outside the int range saturate.
// Truncation toward zero that saturates at the bounds of int64 and maps NaN to 0.
int64_t truncateToInt64(double value);
bool luaval_to_int32(lua_State* L, int lo, int* outValue, const char* funcName = "");
bool luaval_to_uint32(lua_State* L, int lo, unsigned int* outValue, const char* funcName = "");
// Truncated to int, then the low 16 bits.
bool luaval_to_ushort(lua_State* L, int lo, unsigned short* outValue, const char* funcName = "");
bool luaval_to_uint16(lua_State* L, int lo, uint16_t* outValue, const char* funcName = "");
bool luaval_to_ssize(lua_State* L, int lo, ssize_t* outValue, const char* funcName = "");
// 64-bit integers, saturating at their type's bounds.
bool luaval_to_long(lua_State* L, int lo, long* outValue, const char* funcName = "");
bool luaval_to_ulong(lua_State* L, int lo, unsigned long* outValue, const char* funcName = "");
bool luaval_to_number(lua_State* L, int lo, double* outValue, const char* funcName = "");
// A boolean, or nil as false.
bool luaval_to_boolean(lua_State* L, int lo, bool* outValue, const char* funcName = "");
// A string or a number (its text), or nil as the empty string; the text up to its first zero byte.
bool luaval_to_std_string(lua_State* L, int lo, std::string* outValue, const char* funcName = "");

// Tables with named fields; a missing or non-numeric field reads as 0. Fail only on a non-table.
bool luaval_to_vec2(lua_State* L, int lo, Vec2* outValue, const char* funcName = "");
bool luaval_to_vec3(lua_State* L, int lo, Vec3* outValue, const char* funcName = "");
bool luaval_to_vec4(lua_State* L, int lo, Vec4* outValue, const char* funcName = "");
bool luaval_to_size(lua_State* L, int lo, Size* outValue, const char* funcName = "");
bool luaval_to_rect(lua_State* L, int lo, Rect* outValue, const char* funcName = "");
// Byte channels keep the low 8 bits of the truncated number.
bool luaval_to_color3b(lua_State* L, int lo, Color3B* outValue, const char* funcName = "");
bool luaval_to_color4b(lua_State* L, int lo, Color4B* outValue, const char* funcName = "");
bool luaval_to_color4f(lua_State* L, int lo, Color4F* outValue, const char* funcName = "");
// src and dst saturate at the bounds of an unsigned 32-bit GL enum.
bool luaval_to_blendfunc(lua_State* L, int lo, BlendFunc* outValue, const char* funcName = "");
// An array of exactly 16 entries, column-major; an entry that is not a number reads as 0.
bool luaval_to_mat4(lua_State* L, int lo, Mat4* outValue, const char* funcName = "");
// The one record with required fields: a, b, c, d, tx and ty must all be present. Read in that
// order, it stops with false at the first missing one, the fields before it already written.
bool luaval_to_affinetransform(lua_State* L, int lo, AffineTransform* outValue,
                               const char* funcName = "");
bool luaval_to_quaternion(lua_State* L, int lo, Quaternion* outValue, const char* funcName = "");
// Appends the strings (numbers) of an array; other entries are skipped.
bool luaval_to_std_vector_string(lua_State* L, int lo, std::vector<std::string>* outValue,
                                 const char* funcName = "");
bool luaval_to_std_vector_int(lua_State* L, int lo, std::vector<int>* outValue,
                              const char* funcName = "");
bool luaval_to_std_vector_float(lua_State* L, int lo, std::vector<float>* outValue,
                                const char* funcName = "");
// An array of point tables into a new array the caller frees with delete[]. An empty table gives
// true and writes neither output; an entry that is not a table fails, freeing what was allocated.
bool luaval_to_array_of_vec2(lua_State* L, int lo, Vec2** points, int* numPoints,
                             const char* funcName = "");
// A system-font definition: white fill, no shadow and no stroke unless the table says otherwise;
// "Arial" and 32 when the name or size are absent. An enabled shadow starts at offset (5, 5),
// blur 1 and opacity 1, an enabled stroke at size 1 in blue. Fails only on a non-table.
bool luaval_to_fontdefinition(lua_State* L, int lo, FontDefinition* outValue,
                              const char* funcName = "");
// A font table: fontFilePath (text, else empty), fontSize (else 0), glyphs (else 1),
// customGlyphs, distanceFieldEnabled (only the boolean true), outlineSize (else 0). customGlyphs
// points into the table's own string, so it lives as long as the table holds that string; a value
// that is not a string gives none. Fails only on a non-table.
bool luaval_to_ttfconfig(lua_State* L, int lo, TTFConfig* outValue, const char* funcName = "");

void vec2_to_luaval(lua_State* L, const Vec2& value);
void vec3_to_luaval(lua_State* L, const Vec3& value);
void vec4_to_luaval(lua_State* L, const Vec4& value);
void size_to_luaval(lua_State* L, const Size& value);
void rect_to_luaval(lua_State* L, const Rect& value);
void color3b_to_luaval(lua_State* L, const Color3B& value);
void color4b_to_luaval(lua_State* L, const Color4B& value);
void color4f_to_luaval(lua_State* L, const Color4F& value);
void blendfunc_to_luaval(lua_State* L, const BlendFunc& value);
void affinetransform_to_luaval(lua_State* L, const AffineTransform& value);
void mat4_to_luaval(lua_State* L, const Mat4& value);
void std_vector_string_to_luaval(lua_State* L, const std::vector<std::string>& value);
void quaternion_to_luaval(lua_State* L, const Quaternion& value);
void vec2_array_to_luaval(lua_State* L, const Vec2* points, int count);
void fontdefinition_to_luaval(lua_State* L, const FontDefinition& value);
void uniform_to_luaval(lua_State* L, const Uniform& value);
void vertexattrib_to_luaval(lua_State* L, const VertexAttrib& value);
// The fields luaval_to_ttfconfig reads; no custom glyphs give the empty string.
void ttfconfig_to_luaval(lua_State* L, const TTFConfig& value);

// A shape's material {density, restitution, friction}; a missing or non-numeric field reads as 0.
// Fails only on a non-table.
bool luaval_to_physics_material(lua_State* L, int lo, PhysicsMaterial* outValue,
                                const char* funcName = "");
void physics_material_to_luaval(lua_State* L, const PhysicsMaterial& value);
// A contact's points: {points = {{x, y}, ...} (as many as it holds), normal = {x, y},
// POINT_MAX = 4}; nil for no record.
void physics_contactdata_to_luaval(lua_State* L, const PhysicsContactData* data);
// One hit of a ray cast: the shape (nil for none) under its own class, the ray's two ends as
// "start" and "ended", "contact", "normal" and "fraction". The caller's data stays native.
void physics_raycastinfo_to_luaval(lua_State* L, const PhysicsRayCastInfo& info);

// True when the value is nil or user data of the Lua type or a type derived from it (a table
// standing for an object through its ".c_instance" field counts too).
bool luaval_is_usertype(lua_State* L, int lo, const char* type, int def);

// Script tables as engine values. A nested table is a vector when its entry 1 is set, else a
// map; strings, booleans and numbers become the matching value and anything else is skipped.
// Map keys are strings or numbers (as "%.14g" text). Tables nested deeper than
// kMaxLuaTableDepth, which includes a table that contains itself, make the reader fail and
// leave the output untouched.
constexpr int kMaxLuaTableDepth = 512;
// Appends the array part (entries 1..length) to the vector; false when not a table.
bool luaval_to_valuevector(lua_State* L, int lo, ValueVector* outValue, const char* funcName = "");
// Sets an entry per string or number key; false when not a table.
bool luaval_to_valuemap(lua_State* L, int lo, ValueMap* outValue, const char* funcName = "");
// Any value: a table, string, boolean or number replaces the output, anything else leaves it.
// False only for a null state or output, or a table too deep to read.
bool luaval_to_value(lua_State* L, int lo, Value* outValue, const char* funcName = "");

// Like luaval_to_valuemap, each key's text read as an integer by its decimal prefix (leading
// blanks, a sign, digits; 0 when there are none), so the key "7" and the key 7 are both 7.
bool luaval_to_valuemapintkey(lua_State* L, int lo, ValueMapIntKey* outValue,
                              const char* funcName = "");
// The call's arguments 2..argc+1, each read as luaval_to_value reads it; nil, functions and user
// data are skipped. False when argc is 0 or an argument is a table too deep to read.
bool luavals_variadic_to_valuevector(lua_State* L, int argc, ValueVector* outValue);

// Engine values as script values. None and byte push nil alone (a binding always returns one
// value) and are left out of containers, which stay dense arrays. Int-key maps are keyed by each
// key's decimal text. Containers nested deeper than kMaxLuaTableDepth are left out, with one
// log line per call.
void value_to_luaval(lua_State* L, const Value& value);
void valuevector_to_luaval(lua_State* L, const ValueVector& value);
void valuemap_to_luaval(lua_State* L, const ValueMap& value);
void valuemapintkey_to_luaval(lua_State* L, const ValueMapIntKey& value);

// A timeline's named frame range {name, startIndex, endIndex}. A table is required; a name that
// is not a string or number is empty, an index that is not a number is 0, others truncate.
bool luaval_to_animationinfo(lua_State* L, int lo, studio::timeline::AnimationInfo* outValue,
                             const char* funcName = "");
// A new table of exactly those three fields.
void animationinfo_to_luaval(lua_State* L, const studio::timeline::AnimationInfo& value);

// Logged by luaval_to_object when a script hands over nil or a dead object; once per binding call
// while a OneInvalidObjectNotice lives.
void logInvalidNativeObject(const char* file, int line, const char* function);

// The engine object at the position: nil or a dead object give null (logged), which the binding
// passes on. False when the position is beyond the stack or holds anything else.
template <class T>
bool luaval_to_object(lua_State* L, int lo, const char* type, T** ret, const char* funcName = "")
{
    if (L == nullptr || ret == nullptr || lua_gettop(L) < lo)
        return false;
    if (!luaval_is_usertype(L, lo, type, 0))
        return false;
    *ret = static_cast<T*>(tolua_tousertype(L, lo, nullptr));
    // The place named is the one scripts' log readers know this notice by, whatever this
    // header's own path and line.
    if (*ret == nullptr)
        logInvalidNativeObject("kite/scripting/lua-bindings/manual/LuaBasicConversions", 796,
                               "luaval_to_object");
    return true;
}

// Pushes an engine object under the Lua class of its own run-time type when that is registered,
// else under `type`; nil for null, and nil with a log line when neither type is registered.
template <class T>
void object_to_luaval(lua_State* L, const char* type, T* object)
{
    if (object == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    if constexpr (std::is_base_of_v<Ref, T>)
        toluafix_pushusertype_ktobject(L, static_cast<Ref*>(object), type);
    else
        toluafix_pushusertype_or_nil(L, object, getLuaTypeName(object, type));
}

// A new array of the elements whose own class is registered, in order and without holes.
template <class T>
void ktvector_to_luaval(lua_State* L, const Vector<T>& objects)
{
    lua_newtable(L);
    int index = 1;
    for (T object : objects)
    {
        if (object == nullptr)
            continue;
        const char* luaType = getLuaTypeName(object, nullptr);
        if (luaType == nullptr)
            continue;
        lua_pushnumber(L, index++);
        toluafix_pushusertype_ktobject(L, object, luaType);
        lua_rawset(L, -3);
    }
}

// A new table of the map's objects by key, those whose own class is registered only.
template <class T>
void ktmap_string_key_to_luaval(lua_State* L, const Map<std::string, T>& objects)
{
    if (L == nullptr)
        return;
    lua_newtable(L);
    for (const auto& entry : objects)
    {
        if (entry.second == nullptr)
            continue;
        const char* luaType = getLuaTypeName(entry.second, nullptr);
        if (luaType == nullptr)
            continue;
        lua_pushlstring(L, entry.first.data(), entry.first.size());
        toluafix_pushusertype_ktobject(L, entry.second, luaType);
        lua_rawset(L, -3);
    }
}

// Appends (retaining) the live engine objects of an array; every other entry is skipped.
// Elements are taken as objects of the vector's element class, which the binding names.
template <class T>
bool luaval_to_ktvector(lua_State* L, int lo, Vector<T>* ret, const char* type,
                        const char* funcName = "")
{
    if (L == nullptr || ret == nullptr || lua_gettop(L) < lo || !lua_istable(L, lo))
        return false;
    const int table = lo > 0 ? lo : lua_gettop(L) + lo + 1;
    const size_t length = lua_objlen(L, table);
    for (size_t i = 1; i <= length; ++i)
    {
        lua_rawgeti(L, table, static_cast<int>(i));
        const int element = lua_gettop(L);
        tolua_Error err;
        if (lua_isuserdata(L, element) && tolua_isusertype(L, element, type, 0, &err))
        {
            if (auto* object = static_cast<T>(tolua_tousertype(L, element, nullptr)))
                ret->pushBack(object);
        }
        lua_settop(L, element - 1);
    }
    return true;
}

} // namespace kite
