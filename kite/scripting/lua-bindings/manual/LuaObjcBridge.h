#pragma once

#include "kite/runtime/Value.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <functional>
#include <string>

namespace kite {

// The registry of native class methods that scripts may call through the global table
// LuaObjcBridge, and its one function callStaticMethod(class, method, arguments). Only what is
// registered here is reachable: the registry is the allow-list. A selector ending in ":" takes
// the script's argument table as a ValueMap (a Lua function in it arrives as its LuaBridge id);
// a bare selector takes nothing. Main thread only.
class LuaObjcBridge
{
public:
    using MethodWithArgument = std::function<Value(const ValueMap&)>;
    using MethodWithoutArgument = std::function<Value()>;

    // Codes of callStaticMethod's second result on failure.
    static constexpr int kBadArguments = -1;
    static constexpr int kClassNotFound = -2;
    static constexpr int kNoSelector = -3;
    static constexpr int kMethodThrew = -4;
    static constexpr int kMethodNotFound = -5;

    // Registers (or replaces) the method of the class under the selector. The return type code
    // says how the returned Value reaches the script: "@" converted by its type (a map becomes a
    // table), "c" a boolean, "i" an integer, "f" a number, "v" or "" no result (nil). Other codes
    // give nil and a log line.
    static void registerClassMethod(const std::string& className, const std::string& selector,
                                    const std::string& returnType, MethodWithArgument method);
    static void registerClassMethod(const std::string& className, const std::string& selector,
                                    const std::string& returnType, MethodWithoutArgument method);
    // Forgets every method of the class.
    static void unregisterClass(const std::string& className);

    // The entry of a method's argument dictionary, or the null Value when the script left it out.
    static const Value& argument(const ValueMap& arguments, const std::string& key);

    // The Lua function callStaticMethod.
    static int callStaticMethod(lua_State* L);
    // Pushes a returned Value of type code "@": none as nil, a map as a new table, recursively.
    static void convertIdToLuaValue(lua_State* L, const Value& value);
};

// Installs the global LuaObjcBridge table; returns 0.
int lua_objc_bridge_open(lua_State* L);

} // namespace kite
