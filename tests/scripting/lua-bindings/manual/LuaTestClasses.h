#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <string>
#include <utility>
#include <vector>

namespace kite::test {

// A class a test shows scripts in the module kt, as the generated bindings will for the real one:
// its name, its base's Lua type ("" for none) and the methods the test needs.
struct ScriptTestClass
{
    const char* name;
    const char* base;
    std::vector<std::pair<const char*, lua_CFunction>> methods;
};

// A method for test classes: true while the user data still holds a live object.
inline int isAliveMethod(lua_State* L)
{
    lua_pushboolean(L, tolua_tousertype(L, 1, nullptr) != nullptr);
    return 1;
}

// Registers the classes, in order, as kt.<name> user types.
inline void registerTestClasses(lua_State* L, const std::vector<ScriptTestClass>& classes)
{
    auto luaType = [](const ScriptTestClass& testClass) {
        return std::string("kt.") + testClass.name;
    };
    tolua_open(L);
    for (const ScriptTestClass& testClass : classes)
        tolua_usertype(L, luaType(testClass).c_str());
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    for (const ScriptTestClass& testClass : classes)
    {
        tolua_cclass(L, testClass.name, luaType(testClass).c_str(), testClass.base, nullptr);
        if (testClass.methods.empty())
            continue;
        tolua_beginmodule(L, testClass.name);
        for (const auto& method : testClass.methods)
            tolua_function(L, method.first, method.second);
        tolua_endmodule(L);
    }
    tolua_endmodule(L);
    tolua_endmodule(L);
}

// The least of the classes kt.Ref, kt.Node and kt.MenuItem that the generated bindings will register: enough
// for engine objects to reach scripts as typed user data.
inline void registerNodeClasses(lua_State* L)
{
    registerTestClasses(L, {{"Ref", "", {}}, {"Node", "kt.Ref", {}}, {"MenuItem", "kt.Node", {}}});
}

} // namespace kite::test
