/*
 * Lets scripts call native methods by class and method name through a two-level map, from class to
 * selector to a stored function with its return type code. A call checks its three arguments,
 * finds the entry, turns the script's table into a dictionary, runs the method and pushes the
 * answer. It gives the script two values: true and the result, or false and an error code. The map
 * is shared by the whole process rather than tied to one Lua state, so methods can be registered
 * before a state exists.
 */
#include "kite/scripting/lua-bindings/manual/LuaObjcBridge.h"

#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaBridge.h"

#include <exception>
#include <map>
#include <utility>

namespace kite {

namespace {

struct RegisteredMethod
{
    std::string returnType;
    LuaObjcBridge::MethodWithArgument method;
};

using ClassMethods = std::map<std::string, RegisteredMethod>;

std::map<std::string, ClassMethods>& registry()
{
    // Built on first use, so a registration made while other static objects are being set up
    // already finds the map.
    static std::map<std::string, ClassMethods> classes;
    return classes;
}

// The script's argument table as the method's dictionary: string keys as they are, number keys
// as their decimal text, other keys skipped; numbers stay doubles, functions become their ids,
// values of other types are left out.
ValueMap dictionaryFromTable(lua_State* L, int tableIndex)
{
    ValueMap dictionary;
    lua_pushnil(L);
    // Each lua_next takes the key on top and pushes the next key and value, so a pass has to end
    // with only the key left. The table index must count from the bottom of the stack, since these
    // pushes would shift a negative one.
    while (lua_next(L, tableIndex) != 0)
    {
        const int keyType = lua_type(L, -2);
        if (keyType == LUA_TSTRING || keyType == LUA_TNUMBER)
        {
            // lua_tostring turns a number key into text in place, which would upset lua_next:
            // the key is read from a copy.
            lua_pushvalue(L, -2);
            // For {x = 1.5, [2] = true} the dictionary gets "x" with 1.5 and "2" with true. If a
            // table has both 2 and "2" as keys, the one visited later wins.
            const std::string key = lua_tostring(L, -1);
            lua_pop(L, 1);
            switch (lua_type(L, -1))
            {
            case LUA_TNUMBER:
                dictionary[key] = Value(static_cast<double>(lua_tonumber(L, -1)));
                break;
            case LUA_TBOOLEAN:
                dictionary[key] = Value(lua_toboolean(L, -1) != 0);
                break;
            case LUA_TSTRING:
                dictionary[key] = Value(std::string(lua_tostring(L, -1)));
                break;
            case LUA_TFUNCTION:
                dictionary[key] = Value(LuaBridge::retainLuaFunction(L, -1, nullptr));
                break;
            default:
                break;
            }
        }
        lua_pop(L, 1);
    }
    return dictionary;
}

int answerFailure(lua_State* L, int code)
{
    lua_pushboolean(L, 0);
    lua_pushinteger(L, code);
    return 2;
}

void pushResult(lua_State* L, const std::string& returnType, const Value& result)
{
    if (returnType == "@")
        LuaObjcBridge::convertIdToLuaValue(L, result);
    else if (returnType == "c")
        lua_pushboolean(L, result.asBool());
    else if (returnType == "i")
        lua_pushinteger(L, result.asInt());
    else if (returnType == "f")
        lua_pushnumber(L, result.asDouble());
    else
    {
        if (!returnType.empty() && returnType != "v")
            log("not support return type = %s", returnType.c_str());
        // An unknown code still pushes a value, because callStaticMethod has promised Lua two
        // results.
        lua_pushnil(L);
    }
}

} // namespace

void LuaObjcBridge::registerClassMethod(const std::string& className, const std::string& selector,
                                        const std::string& returnType, MethodWithArgument method)
{
    registry()[className][selector] = RegisteredMethod{returnType, std::move(method)};
}

void LuaObjcBridge::registerClassMethod(const std::string& className, const std::string& selector,
                                        const std::string& returnType, MethodWithoutArgument method)
{
    // The wrapper ignores the dictionary, so both kinds of method are stored alike. What decides
    // whether a script has to pass a table is the colon in the selector, not the overload used
    // here.
    registerClassMethod(className, selector, returnType,
                        [method = std::move(method)](const ValueMap&) { return method(); });
}

void LuaObjcBridge::unregisterClass(const std::string& className)
{
    registry().erase(className);
}

const Value& LuaObjcBridge::argument(const ValueMap& arguments, const std::string& key)
{
    const auto found = arguments.find(key);
    // The reference points into the dictionary or to the shared null value, so it must not be kept
    // longer than the dictionary.
    return found != arguments.end() ? found->second : Value::Null;
}

int LuaObjcBridge::callStaticMethod(lua_State* L)
{
    // lua_isstring also takes numbers, which the names may be.
    if (lua_gettop(L) != 3 || !lua_isstring(L, 1) || !lua_isstring(L, 2))
        return answerFailure(L, kBadArguments);
    // A number is accepted as a name and read as its text: class 12 is looked up as "12".
    const std::string className = lua_tostring(L, 1);
    const std::string methodName = lua_tostring(L, 2);

    const auto found = registry().find(className);
    if (found == registry().end())
        return answerFailure(L, kClassNotFound);
    if (methodName.empty())
        return answerFailure(L, kNoSelector);
    const bool hasArgument = lua_istable(L, 3);
    // With a table as third argument, "open" is looked up as "open:"; with nil or another
    // non-table, as "open". The third argument has to be present even then, as the count is
    // checked above.
    const std::string selector = hasArgument ? methodName + ":" : methodName;
    const auto entry = found->second.find(selector);
    if (entry == found->second.end())
        return answerFailure(L, kMethodNotFound);

    // Copied: the method may register or unregister methods while it runs.
    const RegisteredMethod method = entry->second;
    const ValueMap argument = hasArgument ? dictionaryFromTable(L, 3) : ValueMap();
    Value result;
    // A C++ exception must not travel through Lua's own C frames, so it is stopped here and
    // becomes a failure code.
    try
    {
        result = method.method(argument);
    }
    catch (const std::exception& error)
    {
        log("EXCEPTION THROW: %s", error.what());
        return answerFailure(L, kMethodThrew);
    }
    catch (...)
    {
        log("EXCEPTION THROW: (not a standard exception)");
        return answerFailure(L, kMethodThrew);
    }
    lua_pushboolean(L, 1);
    pushResult(L, method.returnType, result);
    return 2;
}

void LuaObjcBridge::convertIdToLuaValue(lua_State* L, const Value& value)
{
    switch (value.getType())
    {
    case Value::Type::BOOLEAN:
        lua_pushboolean(L, value.asBool());
        break;
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
        lua_pushinteger(L, value.asInt());
        break;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        lua_pushnumber(L, value.asDouble());
        break;
    case Value::Type::STRING:
        lua_pushstring(L, value.asString().c_str());
        break;
    case Value::Type::MAP:
        lua_newtable(L);
        for (const auto& [key, item] : value.asValueMap())
        {
            lua_pushstring(L, key.c_str());
            // Each call pushes exactly one value, nested maps included, so the new table is at -3
            // when the key and value are stored.
            convertIdToLuaValue(L, item);
            lua_rawset(L, -3);
        }
        break;
    case Value::Type::VECTOR:
    case Value::Type::INT_KEY_MAP:
        // Described by its text, as any other object.
        lua_pushstring(L, value.getDescription().c_str());
        break;
    case Value::Type::NONE:
        lua_pushnil(L);
        break;
    }
}

int lua_objc_bridge_open(lua_State* L)
{
    lua_newtable(L);
    lua_pushstring(L, "callStaticMethod");
    lua_pushcfunction(L, LuaObjcBridge::callStaticMethod);
    lua_rawset(L, -3);
    lua_setglobal(L, "LuaObjcBridge");
    return 0;
}

} // namespace kite
