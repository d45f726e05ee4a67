/*
 * Registers an array class and a string class for scripts, over the engine's older container
 * types. A bound function names the arguments it expects in a short string of kind letters; the
 * checker raises a Lua error on a mismatch, and only then are the arguments read by stack
 * position, the container called and the result pushed. Element indexes pass a further range check
 * before they reach the array. The two method tables near the end pair script names with these
 * functions, and one template registers both.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_deprecated_containers.h"

#include "kite/platform/__Array.h"
#include "kite/platform/__String.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace kite::luabinding {

namespace {

constexpr const char* kArrayType = "KTArray";
constexpr const char* kStringType = "KTString";

// In tolua's message convention a leading #f marks a wrong function argument, which err describes.
// Callers go straight on to code that needs valid arguments, so they rely on this not returning to
// them.
int raiseArgumentError(lua_State* L, const char* name, tolua_Error* err)
{
    const std::string text = std::string("#ferror in function '") + name + "'.";
    return raiseToluaError(L, text.c_str(), err);
}

// Checks the arguments from position 2 on: o an engine object or nil, O an engine object, a a
// KTArray, n a number, s a string, r an optional boolean (the release flag, last).
void checkArguments(lua_State* L, const char* name, const char* kinds)
{
    tolua_Error err;
    // Position 1 holds the object or the class table, which the callers check themselves.
    int lo = 2;
    for (const char* kind = kinds; *kind != '\0'; ++kind, ++lo)
    {
        bool ok = false;
        switch (*kind)
        {
        case 'o':
            ok = tolua_isusertype(L, lo, "kt.Ref", 0, &err);
            break;
        case 'O':
            // tolua accepts nil for a user type, so nil has to be refused here. The type check is
            // then skipped and leaves err unset, which is why the branch below fills it by hand.
            ok = !lua_isnil(L, lo) && tolua_isusertype(L, lo, "kt.Ref", 0, &err);
            if (!ok && lua_isnil(L, lo))
            {
                err.index = lo;
                err.array = 0;
                err.type = "kt.Ref";
            }
            break;
        case 'a':
            ok = tolua_isusertype(L, lo, kArrayType, 0, &err);
            break;
        case 'n':
            ok = tolua_isnumber(L, lo, 0, &err);
            break;
        case 's':
            // Nil, which would read as a null text, is refused.
            ok = luabinding::isStringArgument(L, lo, &err);
            break;
        case 'r':
            // The 1 lets the flag be left out; releaseFlag then reads it as true.
            ok = tolua_isboolean(L, lo, 1, &err);
            break;
        default:
            break;
        }
        if (!ok)
            raiseArgumentError(L, name, &err);
    }
    // lo is now one past the last kind, so surplus arguments raise an error too. With "nOr" the
    // kinds cover positions 2 to 4 and position 5 must be empty.
    if (!tolua_isnoobj(L, lo, &err))
        raiseArgumentError(L, name, &err);
}

// The object a method is called on, after its arguments are checked.
template <class T>
T* checkedSelf(lua_State* L, const char* type, const char* name, const char* kinds)
{
    // The self type is checked first, then the arguments, and the pointer last. The null test is
    // still needed after the type check, because tolua lets nil pass as a user type.
    tolua_Error err;
    if (!tolua_isusertype(L, 1, type, 0, &err))
        raiseArgumentError(L, name, &err);
    checkArguments(L, name, kinds);
    auto* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr)
        raiseToluaError(L, (std::string("invalid 'self' in function '") + name + "'").c_str(),
                        nullptr);
    return self;
}

// A creator's class table, then its arguments.
void checkCreator(lua_State* L, const char* type, const char* name, const char* kinds)
{
    // Position 1 must be the class table itself, so scripts have to call a creator with a colon,
    // as in KTArray:create(). With a dot the first real argument would land in position 1 and be
    // refused.
    tolua_Error err;
    if (!tolua_isusertable(L, 1, type, 0, &err))
        raiseArgumentError(L, name, &err);
    checkArguments(L, name, kinds);
}

// Gives null for nil. Kind o lets that null through to the container, while kind O stops it
// beforehand.
Ref* objectAt(lua_State* L, int lo)
{
    return static_cast<Ref*>(tolua_tousertype(L, lo, nullptr));
}

__Array* arrayAt(lua_State* L, int lo)
{
    return static_cast<__Array*>(tolua_tousertype(L, lo, nullptr));
}

// Turns a Lua number into an index without ever failing: -3 and NaN give 0, 2.9 gives 2, and 1e12
// gives 4294967295. The limits are applied to the double before the cast, since converting a
// double that does not fit the integer type is undefined in C++.
ssize_t indexAt(lua_State* L, int lo)
{
    const double value = lua_tonumber(L, lo);
    if (std::isnan(value) || value < 0)
        return 0;
    return value >= 4294967295.0 ? 4294967295 : static_cast<ssize_t>(value);
}

// A missing or nil flag means true; only an explicit false turns the release off.
bool releaseFlag(lua_State* L, int lo)
{
    return lua_isnoneornil(L, lo) || lua_toboolean(L, lo) != 0;
}

// An index must name an element (or, for inserting, the end).
ssize_t checkedIndex(lua_State* L, int lo, ssize_t limit, const char* name)
{
    const ssize_t index = indexAt(L, lo);
    // The limit is exclusive and indexes start at 0, unlike Lua tables. With three elements,
    // reading passes a limit of 3 and accepts 0 to 2, while inserting passes 4 and also accepts 3,
    // the end. On an empty array the reading limit is 0, so no index is accepted.
    if (index >= limit)
    {
        // No tolua check has filled err at this point, so it starts zeroed. Its type field holds a
        // phrase in place of a type name, to say in the error what was expected.
        tolua_Error err{};
        err.index = lo;
        err.type = "index within the array";
        raiseArgumentError(L, name, &err);
    }
    return index;
}

int pushArray(lua_State* L, __Array* array)
{
    toluafix_pushusertype_ktobject(L, array, kArrayType);
    return 1;
}

// The type name given is kt.Ref because an element may be an engine object of whatever class.
int pushElement(lua_State* L, Ref* object)
{
    object_to_luaval(L, "kt.Ref", object);
    return 1;
}

// A negative index reaches the script as 4294967295, which is -1 read as an unsigned 32-bit
// number. Scripts have to compare with that value and not with -1. Passed back as an index it
// stays at the top of the range, so checkedIndex refuses it for an array of ordinary size.
int pushIndex(lua_State* L, ssize_t index)
{
    lua_pushnumber(L, index < 0 ? 4294967295.0 : static_cast<double>(index));
    return 1;
}

// One-line methods call this and read their arguments in the same expression. C++17 evaluates the
// object before the arguments of the call made on it, so the checks are done before objectAt or
// arrayAt touches the stack.
__Array* arraySelf(lua_State* L, const char* name, const char* kinds)
{
    return checkedSelf<__Array>(L, kArrayType, name, kinds);
}

int create(lua_State* L)
{
    checkCreator(L, kArrayType, "create", "");
    return pushArray(L, __Array::create());
}
int createWithObject(lua_State* L)
{
    checkCreator(L, kArrayType, "createWithObject", "O");
    return pushArray(L, __Array::createWithObject(objectAt(L, 2)));
}
int createWithArray(lua_State* L)
{
    checkCreator(L, kArrayType, "createWithArray", "a");
    return pushArray(L, __Array::createWithArray(arrayAt(L, 2)));
}
int createWithCapacity(lua_State* L)
{
    checkCreator(L, kArrayType, "createWithCapacity", "n");
    // A capacity has no upper limit to check against, so it uses indexAt directly; a negative one
    // becomes 0.
    return pushArray(L, __Array::createWithCapacity(indexAt(L, 2)));
}
int createWithContentsOfFile(lua_State* L)
{
    checkCreator(L, kArrayType, "createWithContentsOfFile", "s");
    return pushArray(L, __Array::createWithContentsOfFile(lua_tostring(L, 2)));
}
int count(lua_State* L)
{
    return pushIndex(L, arraySelf(L, "count", "")->count());
}
int capacity(lua_State* L)
{
    return pushIndex(L, arraySelf(L, "capacity", "")->capacity());
}
int indexOfObject(lua_State* L)
{
    return pushIndex(L, arraySelf(L, "indexOfObject", "o")->indexOfObject(objectAt(L, 2)));
}
int objectAtIndex(lua_State* L)
{
    auto* self = arraySelf(L, "objectAtIndex", "n");
    return pushElement(L, self->objectAtIndex(checkedIndex(L, 2, self->count(), "objectAtIndex")));
}
int lastObject(lua_State* L)
{
    return pushElement(L, arraySelf(L, "lastObject", "")->lastObject());
}
int randomObject(lua_State* L)
{
    return pushElement(L, arraySelf(L, "randomObject", "")->randomObject());
}
int isEqualToArray(lua_State* L)
{
    lua_pushboolean(L, arraySelf(L, "isEqualToArray", "a")->isEqualToArray(arrayAt(L, 2)));
    return 1;
}
int containsObject(lua_State* L)
{
    lua_pushboolean(L, arraySelf(L, "containsObject", "o")->containsObject(objectAt(L, 2)));
    return 1;
}
int addObject(lua_State* L)
{
    arraySelf(L, "addObject", "O")->addObject(objectAt(L, 2));
    return 0;
}
int addObjectsFromArray(lua_State* L)
{
    arraySelf(L, "addObjectsFromArray", "a")->addObjectsFromArray(arrayAt(L, 2));
    return 0;
}
int insertObject(lua_State* L)
{
    auto* self = arraySelf(L, "insertObject", "On");
    // One more than the count is allowed as the limit, so that inserting at the end works, also
    // into an empty array, where 0 is the only index accepted.
    self->insertObject(objectAt(L, 2), checkedIndex(L, 3, self->count() + 1, "insertObject"));
    return 0;
}
int removeLastObject(lua_State* L)
{
    arraySelf(L, "removeLastObject", "r")->removeLastObject(releaseFlag(L, 2));
    return 0;
}
int removeObject(lua_State* L)
{
    arraySelf(L, "removeObject", "or")->removeObject(objectAt(L, 2), releaseFlag(L, 3));
    return 0;
}
int removeObjectAtIndex(lua_State* L)
{
    auto* self = arraySelf(L, "removeObjectAtIndex", "nr");
    self->removeObjectAtIndex(checkedIndex(L, 2, self->count(), "removeObjectAtIndex"),
                              releaseFlag(L, 3));
    return 0;
}
int removeObjectsInArray(lua_State* L)
{
    arraySelf(L, "removeObjectsInArray", "a")->removeObjectsInArray(arrayAt(L, 2));
    return 0;
}
int removeAllObjects(lua_State* L)
{
    arraySelf(L, "removeAllObjects", "")->removeAllObjects();
    return 0;
}
int fastRemoveObject(lua_State* L)
{
    arraySelf(L, "fastRemoveObject", "o")->fastRemoveObject(objectAt(L, 2));
    return 0;
}
int fastRemoveObjectAtIndex(lua_State* L)
{
    auto* self = arraySelf(L, "fastRemoveObjectAtIndex", "n");
    self->fastRemoveObjectAtIndex(checkedIndex(L, 2, self->count(), "fastRemoveObjectAtIndex"));
    return 0;
}
int exchangeObject(lua_State* L)
{
    arraySelf(L, "exchangeObject", "oo")->exchangeObject(objectAt(L, 2), objectAt(L, 3));
    return 0;
}
int exchangeObjectAtIndex(lua_State* L)
{
    auto* self = arraySelf(L, "exchangeObjectAtIndex", "nn");
    // Checked in its own statement because C++ does not fix the order in which call arguments are
    // evaluated. When both indexes are bad, the error therefore names the first one.
    const ssize_t first = checkedIndex(L, 2, self->count(), "exchangeObjectAtIndex");
    self->exchangeObjectAtIndex(first, checkedIndex(L, 3, self->count(), "exchangeObjectAtIndex"));
    return 0;
}
int reverseObjects(lua_State* L)
{
    arraySelf(L, "reverseObjects", "")->reverseObjects();
    return 0;
}
int reduceMemoryFootprint(lua_State* L)
{
    arraySelf(L, "reduceMemoryFootprint", "")->reduceMemoryFootprint();
    return 0;
}
int replaceObjectAtIndex(lua_State* L)
{
    auto* self = arraySelf(L, "replaceObjectAtIndex", "nOr");
    // The positions follow the kinds "nOr": index at 2, new object at 3, release flag at 4.
    self->replaceObjectAtIndex(checkedIndex(L, 2, self->count(), "replaceObjectAtIndex"),
                               objectAt(L, 3), releaseFlag(L, 4));
    return 0;
}

__String* stringSelf(lua_State* L, const char* name, const char* kinds)
{
    return checkedSelf<__String>(L, kStringType, name, kinds);
}

// A creator that yields null gives the script nil, which it can test for.
int pushString(lua_State* L, __String* string)
{
    if (string == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    toluafix_pushusertype_ktobject(L, string, kStringType);
    return 1;
}

int intValue(lua_State* L)
{
    lua_pushnumber(L, stringSelf(L, "intValue", "")->intValue());
    return 1;
}
int uintValue(lua_State* L)
{
    // A Lua number, being a double, holds an unsigned 32-bit value exactly, so large values do not
    // turn negative.
    lua_pushnumber(L, stringSelf(L, "uintValue", "")->uintValue());
    return 1;
}
int floatValue(lua_State* L)
{
    lua_pushnumber(L, stringSelf(L, "floatValue", "")->floatValue());
    return 1;
}
int doubleValue(lua_State* L)
{
    lua_pushnumber(L, stringSelf(L, "doubleValue", "")->doubleValue());
    return 1;
}
int boolValue(lua_State* L)
{
    lua_pushboolean(L, stringSelf(L, "boolValue", "")->boolValue());
    return 1;
}
int getCString(lua_State* L)
{
    const std::string& text = stringSelf(L, "getCString", "")->getString();
    // The size is passed explicitly so that zero bytes inside the text are kept.
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}
int length(lua_State* L)
{
    lua_pushnumber(L, stringSelf(L, "length", "")->length());
    return 1;
}
int compare(lua_State* L)
{
    // The other text goes over as a C string, so it ends at its first zero byte.
    lua_pushnumber(L, stringSelf(L, "compare", "s")->compare(lua_tostring(L, 2)));
    return 1;
}
// Any engine object (or nil) compares: only a KTString of the same text is equal.
int isEqual(lua_State* L)
{
    lua_pushboolean(L, stringSelf(L, "isEqual", "o")->isEqual(objectAt(L, 2)));
    return 1;
}
// Bound to scripts as "create"; the C++ name differs because the array's create already has this
// signature in the same namespace.
int createString(lua_State* L)
{
    checkCreator(L, kStringType, "create", "s");
    return pushString(L, __String::create(lua_tostring(L, 2)));
}
// A length beyond the string copies the string's bytes only.
int createWithData(lua_State* L)
{
    checkCreator(L, kStringType, "createWithData", "sn");
    std::size_t available = 0;
    const char* bytes = lua_tolstring(L, 2, &available);
    const double wanted = lua_tonumber(L, 3);
    // The smaller value is picked while both are doubles, so a huge number cannot overflow the
    // cast to int. For "abc", 10 gives 3, 2.7 gives 2, and -1 or NaN gives 0.
    const int length = std::isnan(wanted) || wanted < 0
                           ? 0
                           : static_cast<int>(std::min<double>(wanted, double(available)));
    return pushString(
        L, __String::createWithData(reinterpret_cast<const unsigned char*>(bytes), length));
}
int createStringWithContentsOfFile(lua_State* L)
{
    checkCreator(L, kStringType, "createWithContentsOfFile", "s");
    return pushString(L, __String::createWithContentsOfFile(lua_tostring(L, 2)));
}

// One row of a method table. The tables need no closing null row, since registerClass takes their
// length from the array type.
struct ScriptFunction
{
    const char* name;
    lua_CFunction function;
};

const ScriptFunction kArrayMethods[] = {
    {"create", create},
    {"createWithObject", createWithObject},
    {"createWithArray", createWithArray},
    {"createWithCapacity", createWithCapacity},
    {"createWithContentsOfFile", createWithContentsOfFile},
    {"count", count},
    {"capacity", capacity},
    {"indexOfObject", indexOfObject},
    {"objectAtIndex", objectAtIndex},
    {"lastObject", lastObject},
    {"randomObject", randomObject},
    {"isEqualToArray", isEqualToArray},
    {"containsObject", containsObject},
    {"addObject", addObject},
    {"addObjectsFromArray", addObjectsFromArray},
    {"insertObject", insertObject},
    {"removeLastObject", removeLastObject},
    {"removeObject", removeObject},
    {"removeObjectAtIndex", removeObjectAtIndex},
    {"removeObjectsInArray", removeObjectsInArray},
    {"removeAllObjects", removeAllObjects},
    {"fastRemoveObject", fastRemoveObject},
    {"fastRemoveObjectAtIndex", fastRemoveObjectAtIndex},
    {"exchangeObject", exchangeObject},
    {"exchangeObjectAtIndex", exchangeObjectAtIndex},
    {"reverseObjects", reverseObjects},
    {"reduceMemoryFootprint", reduceMemoryFootprint},
    {"replaceObjectAtIndex", replaceObjectAtIndex},
};

// Creators and object methods share one table; what tells them apart is the check each makes on
// position 1, for the class table or for an object.
const ScriptFunction kStringMethods[] = {
    {"intValue", intValue},
    {"uintValue", uintValue},
    {"floatValue", floatValue},
    {"doubleValue", doubleValue},
    {"boolValue", boolValue},
    {"getCString", getCString},
    {"length", length},
    {"compare", compare},
    {"isEqual", isEqual},
    {"create", createString},
    {"createWithData", createWithData},
    {"createWithContentsOfFile", createStringWithContentsOfFile},
};

// N is deduced from the table, so a new method needs only a new row there. The begin and end calls
// must stay paired: the first puts the class table on the stack for tolua_function to fill, the
// second takes it off.
template <std::size_t N>
void registerClass(lua_State* L, const char* type, const char* base,
                   const ScriptFunction (&methods)[N])
{
    tolua_cclass(L, type, type, base, nullptr);
    tolua_beginmodule(L, type);
    for (const ScriptFunction& method : methods)
        tolua_function(L, method.name, method.function);
    tolua_endmodule(L);
}

} // namespace

// Expects an open tolua module, with its table on top of the stack, because the class tables are
// stored there.
void registerDeprecatedContainers(lua_State* L)
{
    // Both types are declared before the classes are built, since tolua_cclass works on the
    // metatables that tolua_usertype creates.
    tolua_usertype(L, kArrayType);
    tolua_usertype(L, kStringType);
    // "KTObject" is registered by nothing: an array answers its own methods only.
    registerClass(L, kArrayType, "KTObject", kArrayMethods);
    // With kt.Ref as its base a string passes the object kinds o and O, so scripts can add it to
    // an array or search for it there.
    registerClass(L, kStringType, "kt.Ref", kStringMethods);
}

} // namespace kite::luabinding
