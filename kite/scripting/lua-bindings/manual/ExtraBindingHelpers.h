#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <cstddef>
#include <typeinfo>

// What the extra services' bindings share (the generated ones and the few written by hand). Their
// shape is their own: arguments by position from 2, the count never examined, a missing argument
// taking its type's default, and only three limits raised as Lua errors, each worded
// "<Lua class>.<method>: <what is wrong>": a self that is not a live object of the class, a
// string argument that is absent or not text, a length longer than the string it describes.
namespace kite::extrabinding {

// The live object at position 1 of the type name; raises the first limit otherwise.
void* checkedSelf(lua_State* L, const char* typeName, const char* method);
template <class T>
T* checkSelf(lua_State* L, const char* typeName, const char* method)
{
    return static_cast<T*>(checkedSelf(L, typeName, method));
}

// A string argument (a number reads as its text); raises the second limit for anything else.
const char* requiredString(lua_State* L, int position, const char* method);
// A string argument where null is accepted: anything but text or a number reads as null.
const char* optionalString(lua_State* L, int position);
// The string argument with its full byte length, zero bytes included; raises the second limit.
const char* requiredBytes(lua_State* L, int position, const char* method, size_t* length);
// A number argument: a number, or a string that reads as one; anything else reads as 0.
double number(lua_State* L, int position);
// Lua truth; an absent argument is false.
bool boolean(lua_State* L, int position);
// A Lua function argument stored under a new handler id; 0 for anything else.
int function(lua_State* L, int position);
// A length argument describing a string of `available` bytes; raises the third limit when it is
// negative or longer.
size_t checkedLength(lua_State* L, int position, size_t available, const char* method);

// Objects of the class (its mangled run-time type name) reach scripts as plain user data of the
// Lua type: when one is deleted (the plain-object hook), the user data scripts hold is emptied.
// The class stays out of the type-name maps all the same.
void emptiedWhenDeleted(const char* typeidName, const char* typeName);
template <class T>
void emptiedWhenDeleted(const char* typeName)
{
    emptiedWhenDeleted(typeid(T).name(), typeName);
}

// Pushes a text result; nil for null.
void pushString(lua_State* L, const char* text);

} // namespace kite::extrabinding
