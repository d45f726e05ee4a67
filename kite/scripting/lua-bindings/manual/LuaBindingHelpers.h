#pragma once

#include "kite/runtime/Ref.h"
#include "kite/scripting/lua-bindings/manual/AcceptedMetatables.h"
#include "kite/scripting/lua-bindings/manual/KeptFirstSlot.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/OneInvalidObjectNotice.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>

// What every generated binding shares, whatever its module: counting and fetching arguments,
// checking the object a method is called on, the error texts, pushing results and registering a
// class. The generator writes only the per-method part (which forms, which conversions, which
// engine call); everything else lives here, once.
namespace kite::luabinding {

// How a binding reports a call on something that is not a live object of its class.
enum class SelfCheck
{
    // "error in function '<binding>'." and a line naming the type found and the type expected.
    ObjectCheck,
    // "invalid 'self' in function '<binding>'" alone, whether self is missing, of another type or
    // destroyed.
    InvalidSelf,
};

// How a module words its errors. Modules differ in whether a message starts with the position of
// the calling script line ("file:line: "), in their self check and in whether they raise at all: a
// module that raises no errors answers a call it cannot take with no results. The texts themselves
// are shared.
struct ModuleStyle
{
    bool positionPrefix = false;
    SelfCheck selfCheck = SelfCheck::ObjectCheck;
    bool raisesErrors = true;
};

// Which wrong-count text a binding raises.
enum class WrongCount
{
    // Instance methods and constructors: "... was expecting %d \n".
    Instance,
    // Static functions with one signature: "... was expecting %d\n ".
    Static,
    // Static functions with several signatures: "... was expecting %d".
    OverloadedStatic,
    // Hand-written handler methods, listeners and creators: "... was expecting %d\n".
    Handler,
};

// Scripts' arguments start at position 2: position 1 holds the object or the class table. A
// static function called with a dot and nothing else counts -1.
inline int argumentCount(lua_State* L)
{
    return lua_gettop(L) - 1;
}

// The raise functions never return where the module raises errors: the Lua error unwinds the
// binding. In a module that raises none they return 0, the binding's count of results, so that a
// binding can end with `return raise...(...)` either way.
// Bit i of `nilRefusing` set says a form of the call's count takes no nil as argument i + 1: the
// error then names the first such argument that is nil ("... (argument 1 is nil)"), the count
// error only for a call of the expected count, which fails on its values alone.
int raiseWrongCount(lua_State* L, const ModuleStyle& style, WrongCount form, const char* signature,
                    int argc, int expected, unsigned nilRefusing = 0);
int raiseInvalidArguments(lua_State* L, const ModuleStyle& style, const char* bindingName,
                          unsigned nilRefusing = 0);
// tolua++'s own argument error, for the bindings written in its style: "#ferror in function
// 'name'." with the record of the check that failed (null for none).
int raiseToluaError(lua_State* L, const char* text, tolua_Error* err);
// "error in function '<binding>'." and the line naming the type found at the record's position
// and the type expected.
int raiseObjectCheck(lua_State* L, const ModuleStyle& style, const char* bindingName,
                     const tolua_Error& err);

// The engine object an instance method is called on: position 1 must hold a live object of the
// Lua type or of a type derived from it (or a table standing for one). Raises the module's self
// check otherwise; a dead object (its engine pointer nulled) fails too, with position 1 and the
// class's own type as the record of the object check, so the message is always defined. Null, in a module that raises no
// errors, for anything but a live object of the type.
void* checkedSelf(lua_State* L, const ModuleStyle& style, const char* luaType,
                  const char* bindingName);

// A live object whose metatable passed before takes the inline path; anything else the full check.
template <class T>
T* checkSelf(lua_State* L, const ModuleStyle& style, const char* luaType, const char* bindingName)
{
    if (void* self = AcceptedMetatables::liveObjectAtSelf(L, luaType))
        return static_cast<T*>(self);
    return static_cast<T*>(checkedSelf(L, style, luaType, bindingName));
}

// The same check for a hand-written method, named by its Lua name: a wrong type raises the
// object check; a released object raises "invalid 'self' in function '<method>'".
void* checkedManualSelf(lua_State* L, const char* luaType, const char* methodName);

template <class T>
T* checkManualSelf(lua_State* L, const char* luaType, const char* methodName)
{
    if (void* self = AcceptedMetatables::liveObjectAtSelf(L, luaType))
        return static_cast<T*>(self);
    return static_cast<T*>(checkedManualSelf(L, luaType, methodName));
}

// A hand-written method's string arguments at the given positions refuse nil, which tolua++'s
// string test passes and its reader turns into a null text: the first nil raises the method's
// argument error as tolua++ words a failed check ("error in function '<method>'." and a line
// naming the position, 'nil' and 'string'). Other values are left to the method.
void refuseNilStrings(lua_State* L, const char* methodName, std::initializer_list<int> positions);
// tolua++'s string test for the checks hand-written in its style, with nil refused: false, and
// the record filled as for any failed string check, for anything but a string or a number.
bool isStringArgument(lua_State* L, int lo, tolua_Error* err);

// Argument fetch by parameter type. Each converts the value at the position into the local and
// reports success; the signature text goes to the conversion.
inline bool fetch(lua_State* L, int lo, int* out, const char* signature)
{
    return luaval_to_int32(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, unsigned int* out, const char* signature)
{
    return luaval_to_uint32(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, unsigned short* out, const char* signature)
{
    return luaval_to_ushort(L, lo, out, signature);
}
// Signed 16-bit values (colour deltas) take the low 16 bits of the int conversion.
inline bool fetch(lua_State* L, int lo, short* out, const char* signature)
{
    int value = 0;
    if (!luaval_to_int32(L, lo, &value, signature))
        return false;
    *out = static_cast<short>(value);
    return true;
}
// Bytes (opacity) take the low 8 bits of the 16-bit conversion.
bool fetch(lua_State* L, int lo, unsigned char* out, const char* signature);
inline bool fetch(lua_State* L, int lo, long* out, const char* signature)
{
    return luaval_to_ssize(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, unsigned long* out, const char* signature)
{
    return luaval_to_ulong(L, lo, out, signature);
}
// Numbers take the short way: a number argument is the case of nearly every call in a game's loop.
// Any value that reads as a non-zero number is what the full conversion would give; zero and
// everything else take the full conversion.
inline bool fetch(lua_State* L, int lo, double* out, const char* signature)
{
    const double value = lua_tonumber(L, lo);
    if (value != 0)
    {
        *out = value;
        return true;
    }
    return luaval_to_number(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, float* out, const char* signature)
{
    double value = 0;
    if (!fetch(L, lo, &value, signature))
        return false;
    *out = static_cast<float>(value);
    return true;
}
inline bool fetch(lua_State* L, int lo, bool* out, const char* signature)
{
    return luaval_to_boolean(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, std::string* out, const char* signature)
{
    return luaval_to_std_string(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Vec2* out, const char* signature)
{
    return luaval_to_vec2(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Vec3* out, const char* signature)
{
    return luaval_to_vec3(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Vec4* out, const char* signature)
{
    return luaval_to_vec4(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Size* out, const char* signature)
{
    return luaval_to_size(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Rect* out, const char* signature)
{
    return luaval_to_rect(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Color3B* out, const char* signature)
{
    return luaval_to_color3b(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Color4B* out, const char* signature)
{
    return luaval_to_color4b(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Color4F* out, const char* signature)
{
    return luaval_to_color4f(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, BlendFunc* out, const char* signature)
{
    return luaval_to_blendfunc(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, Mat4* out, const char* signature)
{
    return luaval_to_mat4(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, std::vector<std::string>* out, const char* signature)
{
    return luaval_to_std_vector_string(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, std::vector<int>* out, const char* signature)
{
    return luaval_to_std_vector_int(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, std::vector<float>* out, const char* signature)
{
    return luaval_to_std_vector_float(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, PhysicsMaterial* out, const char* signature)
{
    return luaval_to_physics_material(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, studio::timeline::AnimationInfo* out, const char* signature)
{
    return luaval_to_animationinfo(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, TTFConfig* out, const char* signature)
{
    return luaval_to_ttfconfig(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, FontDefinition* out, const char* signature)
{
    return luaval_to_fontdefinition(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, ValueMap* out, const char* signature)
{
    return luaval_to_valuemap(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, ValueVector* out, const char* signature)
{
    return luaval_to_valuevector(L, lo, out, signature);
}
inline bool fetch(lua_State* L, int lo, ValueMapIntKey* out, const char* signature)
{
    return luaval_to_valuemapintkey(L, lo, out, signature);
}
// Enumerations travel as integers.
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool fetch(lua_State* L, int lo, E* out, const char* signature)
{
    int value = 0;
    if (!luaval_to_int32(L, lo, &value, signature))
        return false;
    *out = static_cast<E>(value);
    return true;
}

// A number argument given as a Lua number: a string that reads as one does not convert, so an
// overload taking a name gets it instead.
template <class T>
bool fetchLuaNumber(lua_State* L, int lo, T* out, const char* signature)
{
    return lua_type(L, lo) == LUA_TNUMBER && fetch(L, lo, out, signature);
}

// An object argument of the Lua type (or nil, as null).
template <class T>
bool fetchObject(lua_State* L, int lo, const char* luaType, T** out, const char* signature)
{
    return luaval_to_object(L, lo, luaType, out, signature);
}

// An object argument that must be a live object: nil, or a script object whose engine object is
// gone, does not convert. For operations that cannot take null.
template <class T>
bool fetchRequiredObject(lua_State* L, int lo, const char* luaType, T** out, const char* signature)
{
    return fetchObject(L, lo, luaType, out, signature) && *out != nullptr;
}

// An array of objects of the Lua type; the vector retains them until the call ends.
template <class T>
bool fetchObjects(lua_State* L, int lo, const char* luaType, Vector<T>* out, const char* signature)
{
    return luaval_to_ktvector(L, lo, out, luaType, signature);
}

// A form whose script argument has no engine counterpart: no value converts.
struct Unconvertible
{};
inline bool fetch(lua_State*, int, Unconvertible*, const char*)
{
    return false;
}

// Result pushes by result type; each pushes exactly one value.
inline void push(lua_State* L, bool value)
{
    tolua_pushboolean(L, value);
}
template <class T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>, int> = 0>
void push(lua_State* L, T value)
{
    tolua_pushnumber(L, static_cast<lua_Number>(value));
}
inline void push(lua_State* L, const std::string& value)
{
    tolua_pushstring(L, value.c_str());
}
// A null text pushes nil.
inline void push(lua_State* L, const char* value)
{
    if (value == nullptr)
        lua_pushnil(L);
    else
        tolua_pushstring(L, value);
}
inline void push(lua_State* L, const Vec2& value)
{
    vec2_to_luaval(L, value);
}
inline void push(lua_State* L, const Vec3& value)
{
    vec3_to_luaval(L, value);
}
inline void push(lua_State* L, const Vec4& value)
{
    vec4_to_luaval(L, value);
}
inline void push(lua_State* L, const Size& value)
{
    size_to_luaval(L, value);
}
inline void push(lua_State* L, const Rect& value)
{
    rect_to_luaval(L, value);
}
inline void push(lua_State* L, const Color3B& value)
{
    color3b_to_luaval(L, value);
}
inline void push(lua_State* L, const Color4B& value)
{
    color4b_to_luaval(L, value);
}
inline void push(lua_State* L, const Color4F& value)
{
    color4f_to_luaval(L, value);
}
inline void push(lua_State* L, const BlendFunc& value)
{
    blendfunc_to_luaval(L, value);
}
inline void push(lua_State* L, const AffineTransform& value)
{
    affinetransform_to_luaval(L, value);
}
inline void push(lua_State* L, const Mat4& value)
{
    mat4_to_luaval(L, value);
}
inline void push(lua_State* L, const std::vector<std::string>& value)
{
    std_vector_string_to_luaval(L, value);
}
inline void push(lua_State* L, const PhysicsMaterial& value)
{
    physics_material_to_luaval(L, value);
}
inline void push(lua_State* L, const PhysicsContactData* value)
{
    physics_contactdata_to_luaval(L, value);
}
// A result that may be absent: nil when it is.
template <class T>
void push(lua_State* L, const std::optional<T>& value)
{
    if (value)
        push(L, *value);
    else
        lua_pushnil(L);
}
inline void push(lua_State* L, const studio::timeline::AnimationInfo& value)
{
    animationinfo_to_luaval(L, value);
}
inline void push(lua_State* L, const TTFConfig& value)
{
    ttfconfig_to_luaval(L, value);
}
inline void push(lua_State* L, const FontDefinition& value)
{
    fontdefinition_to_luaval(L, value);
}
inline void push(lua_State* L, const Value& value)
{
    value_to_luaval(L, value);
}
inline void push(lua_State* L, const ValueMap& value)
{
    valuemap_to_luaval(L, value);
}
inline void push(lua_State* L, const ValueVector& value)
{
    valuevector_to_luaval(L, value);
}
inline void push(lua_State* L, const ValueMapIntKey& value)
{
    valuemapintkey_to_luaval(L, value);
}
template <class T>
void push(lua_State* L, const Vector<T>& objects)
{
    ktvector_to_luaval(L, objects);
}
template <class T>
void push(lua_State* L, const Map<std::string, T>& objects)
{
    ktmap_string_key_to_luaval(L, objects);
}

// A polygon's vertex by index, or none outside its vertices: the shape is asked only for one it
// has.
template <class Polygon>
std::optional<Vec2> vertexAt(const Polygon& polygon, int index)
{
    if (index < 0 || index >= polygon.getPointsCount())
        return std::nullopt;
    return polygon.getPoint(index);
}

// An object result declared of the Lua type: pushed under its own class when that is
// registered, else under the declared type; nil for null or when neither has a script class,
// so a binding always returns exactly one value.
template <class T>
void pushObject(lua_State* L, T* object, const char* declaredType)
{
    object_to_luaval(L, declaredType, object);
}

// A void operation's result: runs the call, then returns the value position 1 held before it
// (the object, or the class table).
template <class Call>
int returnSelfAfter(lua_State* L, Call&& call)
{
    {
        KeptFirstSlot keep;
        call();
    }
    lua_settop(L, 1);
    return 1;
}

// A constructor's result. A reference-counted object (count 1) is autoreleased and pushed under
// the class's own Lua type, tracked like every engine object. Any other object belongs to Lua: it
// is pushed as plain user data marked for collection, and the class's collector deletes it.
template <class T>
int pushConstructed(lua_State* L, T* object, const char* luaType)
{
    if constexpr (std::is_base_of_v<Ref, T>)
    {
        object->autorelease();
        toluafix_pushusertype_ktobject(L, static_cast<Ref*>(object), luaType);
    }
    else
    {
        tolua_pushusertype(L, object, luaType);
        tolua_register_gc(L, lua_gettop(L));
    }
    return 1;
}

// The collector of a Lua-owned object: tolua++ calls it when Lua collects a user data marked for
// collection.
template <class T>
int collectOwnedObject(lua_State* L)
{
    delete static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

// One class of a module, in the registration shape: user type, class with its script base (the
// empty string for none) and its collector, the methods in order, then both type-name map entries.
// Only classes whose objects scripts may own get a collector: reference-counted objects are the
// engine's, and tolua++'s fallback collector would free() an object it did not allocate.
void registerClassTable(lua_State* L, const char* className, const char* luaType,
                        const char* baseType, const luaL_Reg* methods, lua_CFunction collector);

// A class without a constructor binding (Constructed false) never has objects that Lua owns.
template <class T, bool Constructed = true>
int registerClass(lua_State* L, const char* className, const char* luaType, const char* baseType,
                  const luaL_Reg* methods)
{
    lua_CFunction collector = nullptr;
    if constexpr (Constructed && !std::is_base_of_v<Ref, T> && std::is_destructible_v<T>)
        collector = collectOwnedObject<T>;
    registerClassTable(L, className, luaType, baseType, methods, collector);
    registerLuaTypeName<T>(className, luaType);
    return 1;
}

// Sets hand-written methods into the class table that a generated register function made, in
// order, replacing entries of the same name. A class that was never registered gets nothing.
void addMethods(lua_State* L, const char* luaType, const luaL_Reg* methods);

// A field that scripts read and assign on the objects of a class, through a getter (object) and
// a setter (object, value).
struct Variable
{
    const char* name;
    lua_CFunction get;
    lua_CFunction set;
};
// Gives the registered class `luaType` these fields, kept in tolua++'s ".get" and ".set" tables
// of its metatable. Reads of any other key still find the methods in the class tables, and
// other assignments still go to the object's own fields. A class never registered gets nothing.
void addVariables(lua_State* L, const char* luaType, std::initializer_list<Variable> variables);

} // namespace kite::luabinding
