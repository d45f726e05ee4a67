/*
 * Converts values between the Lua stack and native types in both directions. The luaval_to_
 * readers check an argument and return false when it does not fit, and the _to_luaval writers push
 * one value. Flat records go through small field helpers that convert numbers by fixed saturation
 * or masking rules. Nested values go through LuaTableReader and LuaValueWriter, which recurse one
 * table per level under a shared depth bound. The readers of nested values collect into a local
 * first, so a failed read leaves the caller's container as it was.
 */
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions3D.h"
#include "kite/scripting/lua-bindings/manual/OneInvalidObjectNotice.h"

#include "kite/physics/PhysicsContactData.h"
#include "kite/physics/PhysicsShape.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace kite {

int64_t truncateToInt64(double value)
{
    // NaN compares false with both bounds below and would otherwise reach the cast, whose result
    // C++ leaves undefined for it.
    if (std::isnan(value))
        return 0;
    // As a double this literal rounds up to 2^63, the first value that no longer fits, so >=
    // catches exactly the numbers the cast cannot take. The next smaller double is 2^63 - 1024 and
    // converts normally.
    if (value >= 9223372036854775807.0)
        return INT64_MAX;
    if (value <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

namespace {

bool readNumber(lua_State* L, int lo, double* out)
{
    // Comparing the height with the size of the index rejects a missing argument from either end:
    // with 2 values on the stack, both 3 and -3 fail. Registry and other pseudo-indices are
    // rejected too, since their magnitude is far above any stack height.
    if (L == nullptr || out == nullptr || lua_gettop(L) < std::abs(lo)
        || lua_type(L, lo) == LUA_TNONE)
        return false;
    // Lua counts a numeric string as a number, so "12" is accepted and reads as 12. On failure
    // *out keeps its value.
    if (!lua_isnumber(L, lo))
        return false;
    *out = lua_tonumber(L, lo);
    return true;
}

// GL enums and other unsigned 32-bit record fields saturate at both ends.
uint32_t truncateToUint32(double value)
{
    // Going through the 64-bit value makes both ends testable as integers: -1 gives 0, 4294967296
    // gives UINT32_MAX and NaN gives 0.
    const int64_t wide = truncateToInt64(value);
    if (wide < 0)
        return 0;
    return wide > static_cast<int64_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(wide);
}

// Drops the fraction toward zero and saturates at the int range, with 2^31 as the one exception:
// 3.9 gives 3, -3.9 gives -3 and 1e12 gives INT_MAX.
int truncateToInt(double value)
{
    const int64_t wide = truncateToInt64(value);
    // Exactly 2^31 becomes INT_MIN, which has the same 32 bits as 0x80000000, so a script can pass
    // that top bit as a positive number. The test must precede the INT_MAX one, which would
    // otherwise take it; 2147483649 already saturates to INT_MAX.
    if (wide == 2147483648LL)
        return INT_MIN;
    if (wide > INT_MAX)
        return INT_MAX;
    if (wide < INT_MIN)
        return INT_MIN;
    return static_cast<int>(wide);
}

// Reads one field of the table at `table` by Lua's number conversion; absent or non-numeric is 0.
double numberField(lua_State* L, int table, const char* key)
{
    // `table` has to be an absolute position, because pushing the key shifts every relative one.
    // lua_gettable honours metatables, so a field supplied through __index is found as well.
    lua_pushstring(L, key);
    lua_gettable(L, table);
    const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
    lua_pop(L, 1);
    return value;
}

// The absolute position of a table argument, or 0 when the value there is not a table.
int tableAt(lua_State* L, int lo)
{
    if (L == nullptr || lua_gettop(L) < std::abs(lo) || !lua_istable(L, lo))
        return 0;
    // With 3 values on the stack, -1 becomes 3. Since 0 is not a valid stack position, it can
    // stand for failure.
    return lo > 0 ? lo : lua_gettop(L) + lo + 1;
}

uint8_t byteField(lua_State* L, int table, const char* key)
{
    // Keeps the low 8 bits instead of clamping: 256 gives 0, 300 gives 44 and -1 gives 255.
    // Numbers outside the int range are saturated first, so 1e12 also ends as 255.
    return static_cast<uint8_t>(truncateToInt(numberField(L, table, key)) & 0xFF);
}

float floatField(lua_State* L, int table, const char* key)
{
    return static_cast<float>(numberField(L, table, key));
}

// Fills each named field of the table argument through `read`; false when the argument is not a
// table.
template <typename T>
bool readFields(lua_State* L, int lo, T (*read)(lua_State*, int, const char*),
                std::initializer_list<std::pair<const char*, T*>> fields)
{
    const int table = tableAt(L, lo);
    if (table == 0)
        return false;
    // Absent fields are overwritten with the reader's 0, not kept: a table holding only x turns a
    // vector into (x, 0), whatever it held before.
    for (const auto& field : fields)
        *field.second = read(L, table, field.first);
    return true;
}

// Expects the table on top of the stack; once key and value are pushed it sits at -3. The raw set
// runs no metamethods.
void setNumberField(lua_State* L, const char* key, double value)
{
    lua_pushstring(L, key);
    lua_pushnumber(L, value);
    lua_rawset(L, -3);
}

// Reads one field of the table at `table` by Lua's string conversion (numbers give their text);
// absent or of another type gives the empty text.
std::string stringField(lua_State* L, int table, const char* key)
{
    lua_pushstring(L, key);
    lua_gettable(L, table);
    std::string value;
    // The text is copied into `value` before the pop, after which Lua may collect it. For a
    // number, lua_tostring converts only the stack slot, so the field in the table remains a
    // number.
    if (lua_isstring(L, -1))
        value = lua_tostring(L, -1);
    lua_pop(L, 1);
    return value;
}

void pushNumberTable(lua_State* L, std::initializer_list<std::pair<const char*, double>> fields)
{
    if (L == nullptr)
        return;
    lua_newtable(L);
    for (const auto& field : fields)
        setNumberField(L, field.first, field.second);
}

void setStringField(lua_State* L, const char* key, const std::string& value)
{
    lua_pushstring(L, key);
    // Passing the length keeps zero bytes inside the text, where lua_pushstring would stop at the
    // first one.
    lua_pushlstring(L, value.c_str(), value.size());
    lua_rawset(L, -3);
}

// Appends the entries 1..n of the array argument whose Lua type is `entryType`, each converted by
// `convert`; entries of other types are skipped. False when the argument is not a table.
template <typename T, typename Convert>
bool appendArrayEntries(lua_State* L, int lo, std::vector<T>* out, int entryType, Convert convert)
{
    // Appends to what *out already holds and does not clear it, so a caller that wants only the
    // new entries passes an empty vector.
    const int table = tableAt(L, lo);
    if (table == 0 || out == nullptr)
        return false;
    const size_t length = lua_objlen(L, table);
    for (size_t i = 1; i <= length; ++i)
    {
        lua_rawgeti(L, table, static_cast<int>(i));
        // The exact type is compared, without Lua's conversions: read as numbers, {1, "2", 3}
        // gives 1 and 3. It also means lua_tostring is applied only to real strings in the string
        // case.
        if (lua_type(L, -1) == entryType)
            out->push_back(convert(L, -1));
        lua_pop(L, 1);
    }
    return true;
}

// Pushes the table's field; true when it is present (not nil). The caller pops it.
bool pushField(lua_State* L, int table, const char* key)
{
    lua_pushstring(L, key);
    lua_gettable(L, table);
    // The nil of an absent field is on the stack too, so the pop is due whichever result comes
    // back.
    return !lua_isnil(L, -1);
}

// The value at the top by Lua's number conversion: 0 for what is not a number.
double topNumber(lua_State* L)
{
    return lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
}

} // namespace

bool luaval_to_int32(lua_State* L, int lo, int* outValue, const char* funcName)
{
    double value = 0;
    if (outValue == nullptr || !readNumber(L, lo, &value))
        return false;
    *outValue = truncateToInt(value);
    return true;
}

bool luaval_to_uint32(lua_State* L, int lo, unsigned int* outValue, const char* funcName)
{
    double value = 0;
    if (outValue == nullptr || !readNumber(L, lo, &value))
        return false;
    // A number outside the range saturates at its bounds, as the int32 reader does: -1 gives 0, not
    // a count or id of four billion. (16-bit values keep their low bits, as their files expect.)
    *outValue = truncateToUint32(value);
    return true;
}

// Keeps the low 16 bits: 65537 gives 1 and -1 gives 65535. The value passes through int first, so
// anything beyond the int range saturates before it is masked.
bool luaval_to_ushort(lua_State* L, int lo, unsigned short* outValue, const char* funcName)
{
    double value = 0;
    if (outValue == nullptr || !readNumber(L, lo, &value))
        return false;
    *outValue =
        static_cast<unsigned short>(static_cast<unsigned int>(truncateToInt(value)) & 0xFFFFu);
    return true;
}

bool luaval_to_uint16(lua_State* L, int lo, uint16_t* outValue, const char* funcName)
{
    // Read through a local of the exact type that luaval_to_ushort writes, so *outValue changes
    // only on success.
    unsigned short value = 0;
    if (outValue == nullptr || !luaval_to_ushort(L, lo, &value, funcName))
        return false;
    *outValue = value;
    return true;
}

bool luaval_to_ssize(lua_State* L, int lo, ssize_t* outValue, const char* funcName)
{
    double value = 0;
    if (outValue == nullptr || !readNumber(L, lo, &value))
        return false;
    *outValue = static_cast<ssize_t>(truncateToInt64(value));
    return true;
}

bool luaval_to_long(lua_State* L, int lo, long* outValue, const char* funcName)
{
    double value = 0;
    if (outValue == nullptr || !readNumber(L, lo, &value))
        return false;
    *outValue = static_cast<long>(truncateToInt64(value));
    return true;
}

bool luaval_to_ulong(lua_State* L, int lo, unsigned long* outValue, const char* funcName)
{
    double value = 0;
    if (outValue == nullptr || !readNumber(L, lo, &value))
        return false;
    // Compared as a double instead of going through truncateToInt64, which would cap the upper
    // half of an unsigned 64-bit range: 1e19 fits there but lies above INT64_MAX. NaN and negative
    // numbers give 0.
    if (std::isnan(value) || value <= 0)
        *outValue = 0;
    else if (value >= 18446744073709551615.0)
        *outValue = ULONG_MAX;
    else
        *outValue = static_cast<unsigned long>(value);
    return true;
}

bool luaval_to_number(lua_State* L, int lo, double* outValue, const char* funcName)
{
    // The number is passed on unchanged, with NaN and infinities included, as there is no narrower
    // range to fit.
    return readNumber(L, lo, outValue);
}

bool luaval_to_boolean(lua_State* L, int lo, bool* outValue, const char* funcName)
{
    if (L == nullptr || outValue == nullptr || lua_gettop(L) < std::abs(lo))
        return false;
    // An explicit nil counts as false and succeeds, while an argument that is not there at all has
    // already failed the height test.
    if (lua_isnil(L, lo))
    {
        *outValue = false;
        return true;
    }
    // Only real booleans pass. lua_toboolean alone would take every number as true, 0 included.
    if (!lua_isboolean(L, lo))
        return false;
    *outValue = lua_toboolean(L, lo) != 0;
    return true;
}

bool luaval_to_std_string(lua_State* L, int lo, std::string* outValue, const char* funcName)
{
    if (L == nullptr || outValue == nullptr || lua_gettop(L) < std::abs(lo))
        return false;
    // Nil succeeds with an empty text, so a false result means a wrong type or a missing argument,
    // not a nil.
    if (lua_isnil(L, lo))
    {
        outValue->clear();
        return true;
    }
    if (lua_type(L, lo) == LUA_TNUMBER)
    {
        // Lua's own tostring would turn the number on the stack into a string; a copy keeps the
        // caller's argument a number.
        lua_pushvalue(L, lo);
        *outValue = lua_tostring(L, -1);
        lua_pop(L, 1);
        return true;
    }
    // Tables, booleans, functions and user data are refused, leaving *outValue as it was.
    if (lua_type(L, lo) != LUA_TSTRING)
        return false;
    *outValue = lua_tostring(L, lo);
    return true;
}

bool luaval_to_vec2(lua_State* L, int lo, Vec2* outValue, const char* funcName)
{
    // The null test must come first, since the field addresses in the list are formed from
    // outValue. The other readers built on readFields follow the same order.
    return outValue != nullptr
           && readFields(L, lo, floatField, {{"x", &outValue->x}, {"y", &outValue->y}});
}

bool luaval_to_vec3(lua_State* L, int lo, Vec3* outValue, const char* funcName)
{
    return outValue != nullptr
           && readFields(L, lo, floatField,
                         {{"x", &outValue->x}, {"y", &outValue->y}, {"z", &outValue->z}});
}

bool luaval_to_vec4(lua_State* L, int lo, Vec4* outValue, const char* funcName)
{
    return outValue != nullptr
           && readFields(L, lo, floatField,
                         {{"x", &outValue->x},
                          {"y", &outValue->y},
                          {"z", &outValue->z},
                          {"w", &outValue->w}});
}

bool luaval_to_size(lua_State* L, int lo, Size* outValue, const char* funcName)
{
    return outValue != nullptr
           && readFields(L, lo, floatField,
                         {{"width", &outValue->width}, {"height", &outValue->height}});
}

bool luaval_to_rect(lua_State* L, int lo, Rect* outValue, const char* funcName)
{
    return outValue != nullptr
           && readFields(L, lo, floatField,
                         {{"x", &outValue->origin.x},
                          {"y", &outValue->origin.y},
                          {"width", &outValue->size.width},
                          {"height", &outValue->size.height}});
}

bool luaval_to_color3b(lua_State* L, int lo, Color3B* outValue, const char* funcName)
{
    // Components are masked to a byte, not clamped, so a script passing 256 for full intensity
    // gets 0.
    return outValue != nullptr
           && readFields(L, lo, byteField,
                         {{"r", &outValue->r}, {"g", &outValue->g}, {"b", &outValue->b}});
}

bool luaval_to_color4b(lua_State* L, int lo, Color4B* outValue, const char* funcName)
{
    return outValue != nullptr
           && readFields(L, lo, byteField,
                         {{"r", &outValue->r},
                          {"g", &outValue->g},
                          {"b", &outValue->b},
                          {"a", &outValue->a}});
}

bool luaval_to_color4f(lua_State* L, int lo, Color4F* outValue, const char* funcName)
{
    return outValue != nullptr
           && readFields(L, lo, floatField,
                         {{"r", &outValue->r},
                          {"g", &outValue->g},
                          {"b", &outValue->b},
                          {"a", &outValue->a}});
}

bool luaval_to_blendfunc(lua_State* L, int lo, BlendFunc* outValue, const char* funcName)
{
    const int table = tableAt(L, lo);
    if (table == 0 || outValue == nullptr)
        return false;
    // Read as unsigned with saturation, so a negative factor becomes 0 and a missing one does too.
    outValue->src = truncateToUint32(numberField(L, table, "src"));
    outValue->dst = truncateToUint32(numberField(L, table, "dst"));
    return true;
}

bool luaval_to_mat4(lua_State* L, int lo, Mat4* outValue, const char* funcName)
{
    const int table = tableAt(L, lo);
    // Only a table of exactly 16 entries is taken; with 15 or 17 the matrix is left untouched.
    if (table == 0 || outValue == nullptr || lua_objlen(L, table) != 16)
        return false;
    for (int i = 0; i < 16; ++i)
    {
        // Lua counts from 1, so entry 1 fills m[0] and entry 16 fills m[15]. An entry that is not
        // a number gives 0 and does not fail the read.
        lua_rawgeti(L, table, i + 1);
        outValue->m[i] = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
        lua_pop(L, 1);
    }
    return true;
}

bool luaval_to_affinetransform(lua_State* L, int lo, AffineTransform* outValue,
                               const char* funcName)
{
    const int table = tableAt(L, lo);
    if (table == 0 || outValue == nullptr)
        return false;
    // Read in order up to the first missing key; the fields before it keep what was read.
    const std::pair<const char*, float*> fields[] = {{"a", &outValue->a},   {"b", &outValue->b},
                                                     {"c", &outValue->c},   {"d", &outValue->d},
                                                     {"tx", &outValue->tx}, {"ty", &outValue->ty}};
    for (const auto& field : fields)
    {
        lua_pushstring(L, field.first);
        lua_gettable(L, table);
        // Remembered before the pop, because the slot is gone when the result decides whether to
        // stop. A key that is present but not numeric counts as present and gives 0, so only a nil
        // ends the read.
        const bool present = !lua_isnil(L, -1);
        if (present)
            *field.second = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
        lua_pop(L, 1);
        if (!present)
            return false;
    }
    return true;
}

bool luaval_to_quaternion(lua_State* L, int lo, Quaternion* outValue, const char* funcName)
{
    const int table = tableAt(L, lo);
    if (table == 0 || outValue == nullptr)
        return false;
    // All four components are replaced together; a missing w becomes 0 like the others, not the 1
    // of an identity rotation.
    outValue->set(static_cast<float>(numberField(L, table, "x")),
                  static_cast<float>(numberField(L, table, "y")),
                  static_cast<float>(numberField(L, table, "z")),
                  static_cast<float>(numberField(L, table, "w")));
    return true;
}

bool luaval_to_std_vector_string(lua_State* L, int lo, std::vector<std::string>* outValue,
                                 const char* funcName)
{
    // Number entries are skipped, not turned into text, so {"a", 5, "b"} appends "a" and "b".
    return appendArrayEntries(L, lo, outValue, LUA_TSTRING, [](lua_State* L, int index) {
        return std::string(lua_tostring(L, index));
    });
}

bool luaval_to_std_vector_int(lua_State* L, int lo, std::vector<int>* outValue,
                              const char* funcName)
{
    return appendArrayEntries(L, lo, outValue, LUA_TNUMBER, [](lua_State* L, int index) {
        return truncateToInt(lua_tonumber(L, index));
    });
}

bool luaval_to_std_vector_float(lua_State* L, int lo, std::vector<float>* outValue,
                                const char* funcName)
{
    return appendArrayEntries(L, lo, outValue, LUA_TNUMBER, [](lua_State* L, int index) {
        return static_cast<float>(lua_tonumber(L, index));
    });
}

bool luaval_to_array_of_vec2(lua_State* L, int lo, Vec2** points, int* numPoints,
                             const char* funcName)
{
    const int table = tableAt(L, lo);
    if (table == 0 || points == nullptr || numPoints == nullptr)
        return false;
    const size_t length = lua_objlen(L, table);
    // An empty table succeeds without writing *points or *numPoints, so the caller has to set both
    // to null and 0 beforehand to recognise this case.
    if (length == 0)
        return true;
    // Allocated with new[] and handed to the caller on success, who then owns it and must free it
    // with delete[].
    auto* array = new Vec2[length];
    for (size_t i = 0; i < length; ++i)
    {
        lua_rawgeti(L, table, static_cast<int>(i + 1));
        // The entry was just pushed, so the current height is its absolute position. One entry
        // that is not a table fails the whole conversion.
        const bool converted = luaval_to_vec2(L, lua_gettop(L), &array[i], funcName);
        lua_pop(L, 1);
        if (!converted)
        {
            // Neither output has been written yet, so the caller sees nothing of the discarded
            // array.
            delete[] array;
            return false;
        }
    }
    *points = array;
    *numPoints = static_cast<int>(length);
    return true;
}

bool luaval_to_fontdefinition(lua_State* L, int lo, FontDefinition* outValue, const char* funcName)
{
    const int table = tableAt(L, lo);
    if (table == 0 || outValue == nullptr)
        return false;
    // Set ahead of any reading, so these values hold when a field is missing or has the wrong
    // type.
    outValue->shadowEnabled = false;
    outValue->strokeEnabled = false;
    outValue->fontFillColor = Color3B(255, 255, 255);

    // A missing name gives Arial, a string or number gives its text, and any other type gives an
    // empty name.
    outValue->fontName = !pushField(L, table, "fontName") ? "Arial"
                         : lua_isstring(L, -1)            ? lua_tostring(L, -1)
                                                          : "";
    lua_pop(L, 1);
    // The default of 32 applies only to a missing size: 18.7 gives 18, while a value that is not a
    // number gives 0.
    outValue->fontSize = pushField(L, table, "fontSize") ? truncateToInt(topNumber(L)) : 32;
    lua_pop(L, 1);
    outValue->fontAlignmentH =
        static_cast<TextHAlignment>(truncateToInt(numberField(L, table, "fontAlignmentH")));
    outValue->fontAlignmentV =
        static_cast<TextVAlignment>(truncateToInt(numberField(L, table, "fontAlignmentV")));
    // A value that is not a table is refused by the color reader before it writes, so white stays.
    // A table without r, g and b does count, and gives black.
    if (pushField(L, table, "fontFillColor"))
        luaval_to_color3b(L, lua_gettop(L), &outValue->fontFillColor, funcName);
    lua_pop(L, 1);
    // No default is set for the dimensions: when the field is missing, the caller's earlier value
    // remains.
    if (pushField(L, table, "fontDimensions"))
        luaval_to_size(L, lua_gettop(L), &outValue->fontDimensions, funcName);
    lua_pop(L, 1);

    // The shadow's own fields count whenever the flag is there, on or off.
    if (pushField(L, table, "shadowEnabled"))
    {
        // A flag that is not a boolean, such as 1, fails the conversion and leaves the false set
        // at the start.
        luaval_to_boolean(L, lua_gettop(L), &outValue->shadowEnabled, funcName);
        // Defaults go in before the fields are read, so each given field replaces its own default.
        // With the flag present but false no defaults are written, and fields not given keep what
        // the caller had.
        if (outValue->shadowEnabled)
        {
            outValue->shadowOffset = Size(5, 5);
            outValue->shadowBlur = 1;
            outValue->shadowOpacity = 1;
        }
        // The flag's value is still on the stack here; that does no harm because `table` is an
        // absolute position.
        if (pushField(L, table, "shadowOffset"))
            luaval_to_size(L, lua_gettop(L), &outValue->shadowOffset, funcName);
        lua_pop(L, 1);
        if (pushField(L, table, "shadowBlur"))
            outValue->shadowBlur = static_cast<float>(topNumber(L));
        lua_pop(L, 1);
        if (pushField(L, table, "shadowOpacity"))
            outValue->shadowOpacity = static_cast<float>(topNumber(L));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);

    // The stroke's fields count only when it is on.
    if (pushField(L, table, "strokeEnabled"))
        luaval_to_boolean(L, lua_gettop(L), &outValue->strokeEnabled, funcName);
    lua_pop(L, 1);
    // The flag has already been popped, so the stack is level again before the stroke's own fields
    // are read. A missing color gives blue and a missing size gives 1.
    if (outValue->strokeEnabled)
    {
        outValue->strokeSize = 1;
        outValue->strokeColor = Color3B(0, 0, 255);
        if (pushField(L, table, "strokeColor"))
            luaval_to_color3b(L, lua_gettop(L), &outValue->strokeColor, funcName);
        lua_pop(L, 1);
        if (pushField(L, table, "strokeSize"))
            outValue->strokeSize = static_cast<float>(topNumber(L));
        lua_pop(L, 1);
    }
    return true;
}

bool luaval_to_animationinfo(lua_State* L, int lo, studio::timeline::AnimationInfo* outValue,
                             const char* funcName)
{
    const int table = tableAt(L, lo);
    if (table == 0 || outValue == nullptr)
        return false;
    // Missing fields give an empty name and index 0, and the call still succeeds; only an argument
    // that is not a table fails.
    outValue->name = stringField(L, table, "name");
    outValue->startIndex = truncateToInt(numberField(L, table, "startIndex"));
    outValue->endIndex = truncateToInt(numberField(L, table, "endIndex"));
    return true;
}

void animationinfo_to_luaval(lua_State* L, const studio::timeline::AnimationInfo& value)
{
    if (L == nullptr)
        return;
    pushNumberTable(L, {{"startIndex", static_cast<double>(value.startIndex)},
                        {"endIndex", static_cast<double>(value.endIndex)}});
    lua_pushstring(L, value.name.c_str());
    // lua_setfield takes the value from the top, so the table left by pushNumberTable is at -2 at
    // this point.
    lua_setfield(L, -2, "name");
}

void vec2_to_luaval(lua_State* L, const Vec2& value)
{
    // Each float is widened to Lua's double, so a component of 0.1f shows up in a script as about
    // 0.10000000149 and does not compare equal to 0.1.
    pushNumberTable(L, {{"x", value.x}, {"y", value.y}});
}

void vec3_to_luaval(lua_State* L, const Vec3& value)
{
    pushNumberTable(L, {{"x", value.x}, {"y", value.y}, {"z", value.z}});
}

void vec4_to_luaval(lua_State* L, const Vec4& value)
{
    pushNumberTable(L, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
}

void size_to_luaval(lua_State* L, const Size& value)
{
    pushNumberTable(L, {{"width", value.width}, {"height", value.height}});
}

void rect_to_luaval(lua_State* L, const Rect& value)
{
    pushNumberTable(L, {{"x", value.origin.x},
                        {"y", value.origin.y},
                        {"width", value.size.width},
                        {"height", value.size.height}});
}

void color3b_to_luaval(lua_State* L, const Color3B& value)
{
    pushNumberTable(L, {{"r", value.r}, {"g", value.g}, {"b", value.b}});
}

void color4b_to_luaval(lua_State* L, const Color4B& value)
{
    pushNumberTable(L, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}});
}

void color4f_to_luaval(lua_State* L, const Color4F& value)
{
    pushNumberTable(L, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}});
}

void blendfunc_to_luaval(lua_State* L, const BlendFunc& value)
{
    pushNumberTable(L, {{"src", value.src}, {"dst", value.dst}});
}

void affinetransform_to_luaval(lua_State* L, const AffineTransform& value)
{
    pushNumberTable(L, {{"a", value.a},
                        {"b", value.b},
                        {"c", value.c},
                        {"d", value.d},
                        {"tx", value.tx},
                        {"ty", value.ty}});
}

void mat4_to_luaval(lua_State* L, const Mat4& value)
{
    if (L == nullptr)
        return;
    // Builds the plain 16-entry array that luaval_to_mat4 accepts, with m[0] at entry 1.
    lua_newtable(L);
    for (int i = 0; i < 16; ++i)
    {
        lua_pushnumber(L, value.m[i]);
        lua_rawseti(L, -2, i + 1);
    }
}

bool luaval_to_ttfconfig(lua_State* L, int lo, TTFConfig* outValue, const char* funcName)
{
    const int table = tableAt(L, lo);
    if (table == 0 || outValue == nullptr)
        return false;
    outValue->fontFilePath = stringField(L, table, "fontFilePath");
    outValue->fontSize = truncateToInt(numberField(L, table, "fontSize"));
    lua_getfield(L, table, "glyphs");
    // Unlike the other numeric fields, a missing or non-numeric value gives 1 here, not 0.
    outValue->glyphs =
        static_cast<GlyphCollection>(lua_isnumber(L, -1) ? truncateToInt(lua_tonumber(L, -1)) : 1);
    lua_pop(L, 1);
    // Only a string value is kept by the table: the text of a number would be a temporary one.
    lua_getfield(L, table, "customGlyphs");
    // The pointer is borrowed from Lua, not copied. It holds only while the string stays
    // referenced, normally by this table, so the config must be used before the script can drop or
    // change the field.
    outValue->customGlyphs = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
    lua_pop(L, 1);
    lua_getfield(L, table, "distanceFieldEnabled");
    // Only a real true switches this on; a number such as 1 reads as false.
    outValue->distanceFieldEnabled = lua_isboolean(L, -1) && lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    outValue->outlineSize = truncateToInt(numberField(L, table, "outlineSize"));
    return true;
}

void ttfconfig_to_luaval(lua_State* L, const TTFConfig& value)
{
    if (L == nullptr)
        return;
    pushNumberTable(L, {{"fontSize", value.fontSize},
                        {"glyphs", static_cast<double>(value.glyphs)},
                        {"outlineSize", value.outlineSize}});
    lua_pushstring(L, value.fontFilePath.c_str());
    lua_setfield(L, -2, "fontFilePath");
    // For a null pointer lua_pushstring would push nil, and setting nil would leave the key out of
    // the table altogether.
    lua_pushstring(L, value.customGlyphs != nullptr ? value.customGlyphs : "");
    lua_setfield(L, -2, "customGlyphs");
    lua_pushboolean(L, value.distanceFieldEnabled);
    lua_setfield(L, -2, "distanceFieldEnabled");
}

void std_vector_string_to_luaval(lua_State* L, const std::vector<std::string>& value)
{
    if (L == nullptr)
        return;
    lua_newtable(L);
    int index = 1;
    for (const std::string& text : value)
    {
        // Pushed with its length, so zero bytes inside an entry survive.
        lua_pushlstring(L, text.c_str(), text.size());
        lua_rawseti(L, -2, index++);
    }
}

void quaternion_to_luaval(lua_State* L, const Quaternion& value)
{
    pushNumberTable(L, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
}

bool luaval_to_physics_material(lua_State* L, int lo, PhysicsMaterial* outValue,
                                const char* funcName)
{
    return outValue != nullptr
           && readFields(L, lo, floatField,
                         {{"density", &outValue->density},
                          {"restitution", &outValue->restitution},
                          {"friction", &outValue->friction}});
}

void physics_material_to_luaval(lua_State* L, const PhysicsMaterial& value)
{
    pushNumberTable(L, {{"density", value.density},
                        {"restitution", value.restitution},
                        {"friction", value.friction}});
}

void mesh_vertex_attrib_to_luaval(lua_State* L, const MeshVertexAttrib& value)
{
    pushNumberTable(L, {{"size", static_cast<double>(value.size)},
                        {"type", static_cast<double>(value.type)},
                        {"vertexAttrib", static_cast<double>(value.vertexAttrib)},
                        {"attribSizeBytes", static_cast<double>(value.attribSizeBytes)}});
}

void physics_contactdata_to_luaval(lua_State* L, const PhysicsContactData* data)
{
    if (L == nullptr)
        return;
    if (data == nullptr)
    {
        // A nil is pushed for missing data so that the caller still finds exactly one new value on
        // the stack.
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    lua_pushstring(L, "points");
    // The count is brought into 0..POINT_MAX first: a negative one gives an empty table, and a
    // larger one stops at POINT_MAX entries.
    vec2_array_to_luaval(L, data->points,
                         std::clamp(data->count, 0, PhysicsContactData::POINT_MAX));
    lua_rawset(L, -3);
    lua_pushstring(L, "normal");
    vec2_to_luaval(L, data->normal);
    lua_rawset(L, -3);
    setNumberField(L, "POINT_MAX", PhysicsContactData::POINT_MAX);
}

void physics_raycastinfo_to_luaval(lua_State* L, const PhysicsRayCastInfo& info)
{
    if (L == nullptr)
        return;
    lua_newtable(L);
    lua_pushstring(L, "shape");
    // The key is already below, so exactly one value has to be pushed here for the raw set to find
    // the table at -3.
    object_to_luaval(L, "kt.PhysicsShape", info.shape);
    lua_rawset(L, -3);
    // "end" is a Lua keyword: scripts would have to write info["end"].
    const std::pair<const char*, const Vec2*> points[] = {{"start", &info.start},
                                                          {"ended", &info.end},
                                                          {"contact", &info.contact},
                                                          {"normal", &info.normal}};
    for (const auto& point : points)
    {
        lua_pushstring(L, point.first);
        vec2_to_luaval(L, *point.second);
        lua_rawset(L, -3);
    }
    setNumberField(L, "fraction", info.fraction);
}

void vec2_array_to_luaval(lua_State* L, const Vec2* points, int count)
{
    if (L == nullptr)
        return;
    lua_newtable(L);
    // A null array gives an empty table whatever the count says, and so does a count of 0 or less.
    for (int i = 0; points != nullptr && i < count; ++i)
    {
        vec2_to_luaval(L, points[i]);
        lua_rawseti(L, -2, i + 1);
    }
}

void fontdefinition_to_luaval(lua_State* L, const FontDefinition& value)
{
    if (L == nullptr)
        return;
    lua_newtable(L);
    setStringField(L, "fontName", value.fontName);
    setNumberField(L, "fontSize", value.fontSize);
    setNumberField(L, "fontAlignmentH", static_cast<int>(value.fontAlignmentH));
    setNumberField(L, "fontAlignmentV", static_cast<int>(value.fontAlignmentV));
    // `push` must leave exactly one value: the raw set expects that value on top, the key under it
    // and the table at -3.
    const auto setTable = [L](const char* key, auto push) {
        lua_pushstring(L, key);
        push();
        lua_rawset(L, -3);
    };
    const auto setBoolean = [L](const char* key, bool flag) {
        lua_pushstring(L, key);
        lua_pushboolean(L, flag);
        lua_rawset(L, -3);
    };
    setTable("fontFillColor", [&] { color3b_to_luaval(L, value.fontFillColor); });
    setTable("fontDimensions", [&] { size_to_luaval(L, value.fontDimensions); });
    // Shadow and stroke details are written even when their flags are off. When
    // luaval_to_fontdefinition reads the table back, it takes the shadow's fields because the flag
    // is present, but skips the stroke's fields unless the stroke is on.
    setBoolean("shadowEnabled", value.shadowEnabled);
    setTable("shadowOffset", [&] { size_to_luaval(L, value.shadowOffset); });
    setNumberField(L, "shadowBlur", value.shadowBlur);
    setNumberField(L, "shadowOpacity", value.shadowOpacity);
    setBoolean("strokeEnabled", value.strokeEnabled);
    setTable("strokeColor", [&] { color3b_to_luaval(L, value.strokeColor); });
    setNumberField(L, "strokeSize", value.strokeSize);
}

void uniform_to_luaval(lua_State* L, const Uniform& value)
{
    if (L == nullptr)
        return;
    pushNumberTable(L, {{"location", value.location}, {"size", value.size}, {"type", value.type}});
    // Relies on pushNumberTable having left the new table on top, where setStringField expects it.
    setStringField(L, "name", value.name);
}

void vertexattrib_to_luaval(lua_State* L, const VertexAttrib& value)
{
    if (L == nullptr)
        return;
    pushNumberTable(L, {{"index", value.index}, {"size", value.size}, {"type", value.type}});
    setStringField(L, "name", value.name);
}

bool luaval_is_usertype(lua_State* L, int lo, const char* type, int def)
{
    if (L == nullptr)
        return false;
    // A nonzero `def` marks an optional argument, which is accepted when the stack is too short to
    // hold it. An explicit nil passes below whatever `def` is, so callers must be ready for a null
    // object after a true result.
    if (def != 0 && lua_gettop(L) < std::abs(lo))
        return true;
    if (lua_isnil(L, lo))
        return true;
    tolua_Error err;
    return tolua_isusertype(L, lo, type, 0, &err) != 0;
}

void logInvalidNativeObject(const char* file, int line, const char* function)
{
    // The notice decides whether this report is printed; when it declines, both lines are skipped
    // together.
    if (!OneInvalidObjectNotice::take())
        return;
    log("lua: ERROR: File %s: Line: %d, Function: %s", file, line, function);
    log("Invalid Native Object");
}

} // namespace kite

namespace kite {

namespace {

int absoluteIndex(lua_State* L, int lo)
{
    // Pseudo-indices, the registry's and those below it, do not count from the top and must stay
    // as they are. An ordinary negative index is resolved now, before the reader pushes anything:
    // with 4 values, -2 becomes 3.
    return lo > 0 || lo <= LUA_REGISTRYINDEX ? lo : lua_gettop(L) + lo + 1;
}

// One reader per nesting level; each level asks Lua for room for the key and value it pushes,
// and a table deeper than the bound (a table that holds itself is endlessly deep) fails.
class LuaTableReader
{
public:
    explicit LuaTableReader(lua_State* L)
        : _L(L)
    {
    }

    // Reads entries 1 to the table's length in order. `depth` is the level of this table itself,
    // and `out` may be partly filled when the read fails, so callers pass a local.
    bool readVector(int table, int depth, ValueVector& out)
    {
        if (!enter(depth))
            return false;
        const size_t length = lua_objlen(_L, table);
        for (size_t i = 1; i <= length; ++i)
        {
            lua_rawgeti(_L, table, static_cast<int>(i));
            Value element;
            const bool ok = readElement(lua_gettop(_L), depth, element);
            lua_pop(_L, 1);
            if (!ok)
                return false;
            // Holes and unsupported entries are dropped and later ones move up: if Lua reports
            // length 3 for {1, nil, 3}, the vector holds 1 and 3.
            if (!element.isNull())
                out.push_back(std::move(element));
        }
        return true;
    }

    bool readMap(int table, int depth, ValueMap& out)
    {
        if (!enter(depth))
            return false;
        lua_pushnil(_L);
        while (lua_next(_L, table) != 0)
        {
            // After lua_next the value is on top and its key directly beneath, hence valueIndex -
            // 1 for the key.
            const int valueIndex = lua_gettop(_L);
            std::string key;
            const bool keyed = readKey(valueIndex - 1, key);
            Value element;
            // An entry whose key is neither text nor number is passed over before its value is
            // looked at, so a table nested too deep under such a key does not fail the read.
            if (keyed && !readElement(valueIndex, depth, element))
            {
                // Leaving the walk early means the key has to go as well as the value; the normal
                // path pops only the value and lets lua_next consume the key.
                lua_pop(_L, 2);
                return false;
            }
            // The number 1 and the text "1" give the same key. The one met later replaces the
            // other, and Lua does not fix the order of the walk.
            if (keyed && !element.isNull())
                out[key] = std::move(element);
            lua_pop(_L, 1);
        }
        return true;
    }

    // A table at `index` as a whole: a vector when entry 1 is set, else a map.
    bool readTable(int index, int depth, Value& out)
    {
        // One probe settles the shape: {10, 20, x = 5} is read as a vector and loses x, {[2] = 5}
        // becomes a map with key "2", and an empty table becomes an empty map.
        lua_rawgeti(_L, index, 1);
        const bool isVector = !lua_isnil(_L, -1);
        lua_pop(_L, 1);
        if (isVector)
        {
            ValueVector vector;
            if (!readVector(index, depth, vector))
                return false;
            // `out` is assigned only once the whole table has been read, so a failure deeper down
            // leaves it null.
            out = Value(std::move(vector));
            return true;
        }
        ValueMap map;
        if (!readMap(index, depth, map))
            return false;
        out = Value(std::move(map));
        return true;
    }

    // Scalars become values; functions, user data and threads leave `out` null.
    bool readElement(int index, int depth, Value& out)
    {
        switch (lua_type(_L, index))
        {
        case LUA_TTABLE:
            // Only a table adds a level. luaval_to_value starts at 0, which puts its outermost
            // table at level 1, the level the vector and map readers start from.
            return readTable(index, depth + 1, out);
        case LUA_TSTRING:
            // Built with Lua's own length, so binary text with zero bytes stays whole.
            out = Value(std::string(lua_tostring(_L, index), lua_objlen(_L, index)));
            return true;
        case LUA_TBOOLEAN:
            out = Value(lua_toboolean(_L, index) != 0);
            return true;
        case LUA_TNUMBER:
            // Every number arrives as a double, so a whole number such as 5 does not become an
            // integer value.
            out = Value(static_cast<double>(lua_tonumber(_L, index)));
            return true;
        default:
            // An unsupported type is no failure: the containers skip the null, while a false
            // result aborts the whole read.
            return true;
        }
    }

private:
    bool enter(int depth)
    {
        // The bound itself is still allowed; the first level beyond it fails, and that failure
        // travels up through all outer levels.
        if (depth > kMaxLuaTableDepth)
        {
            kite::log("lua: a table nested deeper than %d levels cannot be read",
                      kMaxLuaTableDepth);
            return false;
        }
        // Four slots cover this level's key and value plus the probe that readTable pushes before
        // the nested level asks for room of its own.
        return lua_checkstack(_L, 4) != 0;
    }

    // Number keys are converted from a copy of their value: changing the traversal key in place
    // would break lua_next.
    bool readKey(int index, std::string& key)
    {
        if (lua_type(_L, index) == LUA_TSTRING)
        {
            key.assign(lua_tostring(_L, index), lua_objlen(_L, index));
            return true;
        }
        if (lua_type(_L, index) != LUA_TNUMBER)
            return false;
        char text[64];
        // Whole numbers get no decimal point, so key 1 becomes "1" and 1.5 becomes "1.5". Fourteen
        // significant digits are kept, so keys that differ only beyond that fall together.
        std::snprintf(text, sizeof(text), "%.14g", static_cast<double>(lua_tonumber(_L, index)));
        key = text;
        return true;
    }

    lua_State* _L;
};

// Pushes nested values one table per level; a container below the depth bound, or one Lua has
// no stack room for, is left out, and the first such loss is logged when the writer finishes.
class LuaValueWriter
{
public:
    explicit LuaValueWriter(lua_State* L)
        : _L(L)
    {
    }

    ~LuaValueWriter()
    {
        if (_truncated)
            kite::log("lua: values nested deeper than %d levels were left out", kMaxLuaTableDepth);
    }

    void writeVector(const ValueVector& vector, int depth)
    {
        lua_newtable(_L);
        int index = 1;
        for (const Value& element : vector)
        {
            // The index advances only when something was pushed, so the Lua array has no holes: a
            // vector of 1, null and 3 becomes {1, 3}.
            if (push(element, depth))
                lua_rawseti(_L, -2, index++);
        }
    }

    void writeMap(const ValueMap& map, int depth)
    {
        lua_newtable(_L);
        for (const auto& entry : map)
            setField(entry.first, entry.second, depth);
    }

    void writeIntKeyMap(const ValueMapIntKey& map, int depth)
    {
        lua_newtable(_L);
        // Integer keys are written as text: key 7 is reached as t["7"], not t[7].
        // luaval_to_valuemapintkey turns such keys back into integers.
        for (const auto& entry : map)
            setField(std::to_string(entry.first), entry.second, depth);
    }

    // Pushes an element of a container at `depth`; false, pushing nothing, when it is left out.
    bool push(const Value& value, int depth)
    {
        switch (value.getType())
        {
        case Value::Type::INTEGER:
            lua_pushinteger(_L, value.asInt());
            return true;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            lua_pushnumber(_L, value.asDouble());
            return true;
        case Value::Type::BOOLEAN:
            lua_pushboolean(_L, value.asBool());
            return true;
        case Value::Type::STRING:
        {
            // Kept in a named local so that the pointer and the size passed to Lua come from the
            // same live string.
            const std::string text = value.asString();
            lua_pushlstring(_L, text.data(), text.size());
            return true;
        }
        case Value::Type::VECTOR:
        case Value::Type::MAP:
        case Value::Type::INT_KEY_MAP:
            // Asked before the new table is created, so a refused container leaves the stack as it
            // was and the caller has only its own key to remove.
            if (!enter(depth + 1))
                return false;
            if (value.getType() == Value::Type::VECTOR)
                writeVector(value.asValueVector(), depth + 1);
            else if (value.getType() == Value::Type::MAP)
                writeMap(value.asValueMap(), depth + 1);
            else
                writeIntKeyMap(value.asIntKeyMap(), depth + 1);
            return true;
        default:
            // A null value ends here too; it is left out without counting as truncated, so nothing
            // is logged for it.
            return false;
        }
    }

    bool enter(int depth)
    {
        // The four slots hold the new table, a key and a plain value, and each nested container
        // asks again for itself. Too much depth and a stack that cannot grow set the same flag.
        if (depth <= kMaxLuaTableDepth && lua_checkstack(_L, 4) != 0)
            return true;
        _truncated = true;
        return false;
    }

private:
    // Raw-sets the key of the table on top, unless the value is left out.
    void setField(const std::string& key, const Value& value, int depth)
    {
        lua_pushlstring(_L, key.data(), key.size());
        // The key is pushed before it is known whether the value can be written, so the other
        // branch has to take it off again.
        if (push(value, depth))
            lua_rawset(_L, -3);
        else
            lua_pop(_L, 1);
    }

    lua_State* _L;
    bool _truncated = false;
};

// Pushes a container as the first level of its own write.
template <class Container>
void writeOutermost(lua_State* L, const Container& value,
                    void (LuaValueWriter::*write)(const Container&, int))
{
    if (L == nullptr)
        return;
    LuaValueWriter writer(L);
    // Level 1 has no enclosing container to ask for stack room, so it is asked for here. If that
    // fails a nil is pushed, and the caller gets one value either way.
    if (writer.enter(1))
        (writer.*write)(value, 1);
    else
        lua_pushnil(L);
}

// The leading decimal integer of a key's text, 0 when it has none.
int intKeyOf(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

void value_to_luaval(lua_State* L, const Value& value)
{
    if (L == nullptr)
        return;
    // Starts at level 0 so that a container passed here becomes level 1, matching writeOutermost.
    // A null or refused value arrives as nil.
    if (!LuaValueWriter(L).push(value, 0))
        lua_pushnil(L);
}

void valuevector_to_luaval(lua_State* L, const ValueVector& value)
{
    writeOutermost(L, value, &LuaValueWriter::writeVector);
}

void valuemap_to_luaval(lua_State* L, const ValueMap& value)
{
    writeOutermost(L, value, &LuaValueWriter::writeMap);
}

void valuemapintkey_to_luaval(lua_State* L, const ValueMapIntKey& value)
{
    writeOutermost(L, value, &LuaValueWriter::writeIntKeyMap);
}

bool luaval_to_valuevector(lua_State* L, int lo, ValueVector* outValue, const char*)
{
    if (L == nullptr || outValue == nullptr || !lua_istable(L, lo))
        return false;
    const int top = lua_gettop(L);
    ValueVector read;
    const bool ok = LuaTableReader(L).readVector(absoluteIndex(L, lo), 1, read);
    // Puts the stack back to its height whether or not the read succeeded.
    lua_settop(L, top);
    // Entries are added after those already in *outValue, and only when the whole table could be
    // read.
    if (ok)
        outValue->insert(outValue->end(), std::make_move_iterator(read.begin()),
                         std::make_move_iterator(read.end()));
    return ok;
}

bool luaval_to_valuemap(lua_State* L, int lo, ValueMap* outValue, const char*)
{
    if (L == nullptr || outValue == nullptr || !lua_istable(L, lo))
        return false;
    const int top = lua_gettop(L);
    ValueMap read;
    const bool ok = LuaTableReader(L).readMap(absoluteIndex(L, lo), 1, read);
    lua_settop(L, top);
    if (!ok)
        return false;
    // Merges into the caller's map: keys read from Lua replace equal ones, and the rest stay.
    for (auto& entry : read)
        (*outValue)[entry.first] = std::move(entry.second);
    return true;
}

bool luaval_to_value(lua_State* L, int lo, Value* outValue, const char*)
{
    if (L == nullptr || outValue == nullptr)
        return false;
    const int top = lua_gettop(L);
    Value read;
    const bool ok = LuaTableReader(L).readElement(absoluteIndex(L, lo), 0, read);
    lua_settop(L, top);
    // Nil, functions and user data return true but leave *outValue untouched, so the caller should
    // pass a fresh value to tell them apart from data.
    if (ok && !read.isNull())
        *outValue = std::move(read);
    return ok;
}

bool luaval_to_valuemapintkey(lua_State* L, int lo, ValueMapIntKey* outValue, const char* funcName)
{
    if (outValue == nullptr)
        return false;
    ValueMap read;
    if (!luaval_to_valuemap(L, lo, &read, funcName))
        return false;
    // Different text keys can meet in one integer: "1" and "1.5" both give 1, and every key
    // without a leading number gives 0, so one of them replaces the other. An array such as {10,
    // 20} arrives under 1 and 2.
    for (auto& entry : read)
        (*outValue)[intKeyOf(entry.first)] = std::move(entry.second);
    return true;
}

bool luavals_variadic_to_valuevector(lua_State* L, int argc, ValueVector* outValue)
{
    if (L == nullptr || outValue == nullptr || argc <= 0)
        return false;
    ValueVector read;
    for (int i = 0; i < argc; ++i)
    {
        Value argument;
        // Arguments start at stack position 2, position 1 being left for the object or class of a
        // method call: with argc 2, positions 2 and 3 are read.
        if (!luaval_to_value(L, i + 2, &argument))
            return false;
        // Nil and unsupported arguments are dropped, so the vector can be shorter than argc and
        // later arguments move forward.
        if (!argument.isNull())
            read.push_back(std::move(argument));
    }
    // Reached only when every argument was read, so a failure partway adds nothing to the caller's
    // vector.
    outValue->insert(outValue->end(), std::make_move_iterator(read.begin()),
                     std::make_move_iterator(read.end()));
    return true;
}

} // namespace kite
