/*
 * Owns one Lua state, fills it with the standard libraries and the engine bindings, and runs
 * script code in it. Files and zip entries are deciphered first when they begin with the
 * configured sign, then compiled into a function on the stack. A call expects its arguments on top
 * of the stack with the function below them; protectedCall runs it under a message handler and
 * tells its caller the height to restore. Script handlers are known by integer ids, which are
 * resolved to functions just before the call. Keeping the stack balanced is the rule that ties
 * these methods together.
 */
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ZipFile.h"
#include "kite/platform/__Array.h"
#include "kite/runtime/__Bool.h"
#include "kite/runtime/__Double.h"
#include "kite/platform/__String.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_experimental.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_physics.h"
#include "kite/scripting/lua-bindings/manual/CompiledChunkCore.h"
#include "kite/scripting/lua-bindings/manual/KeptFirstSlot.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/ObjectMethodLookup.h"
#include "kite/scripting/lua-bindings/manual/ScriptTraceback.h"
#include "kite/scripting/lua-bindings/manual/kite_lua_loader.h"
#include "kite/scripting/lua-bindings/manual/lua_objc_bridge_open.h"
#include "kite/scripting/lua-bindings/manual/register_all_kite_deprecated.h"
#include "kite/scripting/lua-bindings/manual/register_all_kite_experimental_manual.h"
#include "kite/scripting/lua-bindings/manual/register_all_kite_manual.h"
#include "kite/scripting/lua-bindings/manual/register_all_kite_manual_deprecated.h"
#include "kite/scripting/lua-bindings/manual/register_all_kite_physics_manual.h"
#include "kite/scripting/lua-bindings/manual/register_glnode_draw_handler.h"
#include "kite/scripting/lua-bindings/manual/register_glnode_manual.h"
#include "kite/scripting/lua-bindings/manual/register_kite_math_manual.h"
#include "kite/scripting/lua-bindings/manual/register_kite_utils_manual.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/scripting/lua-bindings/manual/tolua_script_handler_mgr_open.h"
#include "kite/scripting/lua-bindings/manual/xxtea.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace kite {

namespace {

const char* const kTracebackFunction = "__G__TRACKBACK__";

using MallocedBytes = std::unique_ptr<unsigned char, decltype(&std::free)>;

MallocedBytes adoptMalloced(unsigned char* bytes)
{
    // The buffers passed here are freed with std::free, which must match how they were allocated;
    // delete would not.
    return MallocedBytes(bytes, &std::free);
}

// The text print and release_print build: their arguments joined by tabs, each as its type name
// unless Lua can turn it into a string.
std::string printedText(lua_State* L)
{
    std::string text;
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i)
    {
        if (i > 1)
            text += '\t';
        switch (lua_type(L, i))
        {
        case LUA_TNIL:
            text += "nil";
            break;
        case LUA_TBOOLEAN:
            text += lua_toboolean(L, i) ? "true" : "false";
            break;
        case LUA_TLIGHTUSERDATA:
            text += "lightuserdata";
            break;
        case LUA_TTHREAD:
            text += "thread";
            break;
        case LUA_TNUMBER:
        case LUA_TSTRING:
        {
            size_t length = 0;
            // Taken with its length, so zero bytes inside a string do not end it. A number is
            // turned into text in its own stack slot, which does not matter here because each slot
            // is read once.
            const char* piece = lua_tolstring(L, i, &length);
            text.append(piece, length);
            break;
        }
        default:
            // Tables, functions and user data print as their type name.
            text += luaL_typename(L, i);
            break;
        }
    }
    return text;
}

// Scripts' print goes nowhere: release builds keep the console quiet; release_print is the
// one that logs.
int luaPrint(lua_State*)
{
    return 0;
}

int luaReleasePrint(lua_State* L)
{
    log("[LUA-print] %s", printedText(L).c_str());
    return 0;
}

// The module name of a zip entry: cut at its last ".lua" (so ".luac" goes too), path separators
// turned into dots.
std::string moduleNameOfEntry(const std::string& entryName)
{
    // "game/ui/Menu.luac" is cut to "game/ui/Menu" and becomes "game.ui.Menu", the form scripts
    // give to require. Without ".lua" in it the whole name is kept: "data/list.txt" becomes
    // "data.list.txt".
    std::string name = entryName.substr(0, entryName.rfind(".lua"));
    for (char& c : name)
    {
        if (c == '/' || c == '\\')
            c = '.';
    }
    return name;
}

// The engine object held by user data of a class registered with tolua++ (which maps each class
// metatable to its name in the registry); null for other user data and for the emptied user data
// of a dead object.
Ref* engineObjectAt(lua_State* L, int index)
{
    if (lua_getmetatable(L, index) == 0)
        return nullptr;
    // Replaces the metatable on the stack with the registry's entry for it, which is a string for
    // a registered class. One pop then restores the stack.
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool registeredClass = lua_isstring(L, -1);
    lua_pop(L, 1);
    // The user data block holds a pointer to the object rather than the object itself, hence the
    // extra step through void**.
    return registeredClass ? static_cast<Ref*>(*static_cast<void**>(lua_touserdata(L, index)))
                           : nullptr;
}

// The message Lua left on top of the stack.
const char* errorMessage(lua_State* L)
{
    // Null when the error value is neither a string nor a number, for example after error({}) in a
    // script.
    const char* message = lua_tostring(L, -1);
    return message != nullptr ? message : "(error object is not a string)";
}

// A file's chunk name as Lua shows it in messages: without the "@" that marks it as a file.
const char* shownChunkName(const char* chunkName)
{
    return chunkName[0] == '@' ? chunkName + 1 : chunkName;
}

// Bad script text must never pass in silence: the message of a chunk that does not load goes to
// the log.
void logScriptError(lua_State* L)
{
    log("[LUA ERROR] %s", errorMessage(L));
}

} // namespace

LuaStack* LuaStack::create()
{
    auto* stack = new LuaStack();
    stack->init();
    stack->autorelease();
    return stack;
}

LuaStack::~LuaStack()
{
    // Closing the state runs the finalizers of the user data still in it, so it comes first, while
    // the members of this object are intact.
    if (_state != nullptr)
        lua_close(_state);
    std::free(_xxteaKey);
    std::free(_xxteaSign);
}

bool LuaStack::init()
{
    _state = luaL_newstate();
    luaL_openlibs(_state);
    toluafix_open(_state);

    const luaL_Reg globalFunctions[] = {
        {"print", luaPrint},
        {"release_print", luaReleasePrint},
        {nullptr, nullptr},
    };
    // With a null library name, luaL_register adds to the table on top of the stack, here the
    // globals. It has to follow luaL_openlibs, which would otherwise put Lua's own print back.
    lua_pushvalue(_state, LUA_GLOBALSINDEX);
    luaL_register(_state, nullptr, globalFunctions);
    lua_pop(_state, 1);

    registerModules();
    luabinding::ObjectMethodLookup::installToluaWrappers(_state);
    addLuaLoader(kite_lua_loader);
    return true;
}

// Later registrations add methods to classes and tables that earlier ones created: the order
// matters.
void LuaStack::registerModules()
{
    // The name map lives outside the Lua state, so entries left by an earlier stack are dropped
    // before the classes are registered.
    luaTypeByTypeidName.clear();
    register_all_kite(_state);
    register_glnode_manual(_state);
    register_all_kite_manual(_state);
    register_kite_utils_manual(_state);
    register_kite_math_manual(_state);
    register_all_kite_experimental(_state);
    register_all_kite_experimental_manual(_state);
    register_glnode_draw_handler(_state);
    register_all_kite_physics(_state);
    register_all_kite_physics_manual(_state);
    lua_objc_bridge_open(_state);
    register_all_kite_deprecated(_state);
    register_all_kite_manual_deprecated(_state);
    tolua_script_handler_mgr_open(_state);
}

void LuaStack::addSearchPath(const char* path)
{
    lua_getglobal(_state, "package");
    lua_getfield(_state, -1, "path");
    // The new directory is searched after the existing ones: "./?.lua" with the path "src" becomes
    // "./?.lua;src/?.lua".
    lua_pushfstring(_state, "%s;%s/?.lua", lua_tostring(_state, -1), path);
    // The old and the new string lie above the package table, which puts it at -3; storing the
    // field pops the new string.
    lua_setfield(_state, -3, "path");
    lua_pop(_state, 2);
}

void LuaStack::addLuaLoader(lua_CFunction loader)
{
    if (loader == nullptr)
        return;
    lua_getglobal(_state, "package");
    lua_getfield(_state, -1, "loaders");
    const int count = static_cast<int>(lua_objlen(_state, -1));
    // Makes room at slot 2 by moving loaders up from the end, so none is overwritten: with four of
    // them, 4 goes to 5, 3 to 4 and 2 to 3. Slot 1 stays with Lua's preload loader, so modules
    // found in package.preload still come first. A loader added later is asked before one added
    // earlier.
    for (int i = count; i >= 2; --i)
    {
        lua_rawgeti(_state, -1, i);
        lua_rawseti(_state, -2, i + 1);
    }
    lua_pushcfunction(_state, loader);
    lua_rawseti(_state, -2, 2);
    lua_setfield(_state, -2, "loaders");
    lua_pop(_state, 1);
}

int LuaStack::reload(const char* moduleName)
{
    // Only a missing name gives 1. The chunk below returns no value, so otherwise the answer is 0,
    // and a module that fails is made known through the error report of the call.
    if (moduleName == nullptr || moduleName[0] == '\0')
        return 1;

    lua_getglobal(_state, "package");
    lua_getfield(_state, -1, "loaded");
    lua_getfield(_state, -1, moduleName);
    // require runs a module again only when package.loaded has no entry for it. After the nil is
    // pushed, the loaded table is at -3, below the old value.
    if (!lua_isnil(_state, -1))
    {
        lua_pushnil(_state);
        lua_setfield(_state, -3, moduleName);
    }
    lua_pop(_state, 3);

    // The name goes to require as an argument, never spliced into source text, so a name with
    // quotes in it cannot run code of its own.
    if (luaL_loadstring(_state, "require((...))") != 0)
        return executeFunction(0);
    lua_pushstring(_state, moduleName);
    return executeFunction(1);
}

void LuaStack::removeScriptObjectByObject(Ref* object)
{
    toluafix_remove_ktobject_by_refid(_state, object->getLuaId());
}

void LuaStack::removePlainObject(void* object, const char* typeName)
{
    const std::string key = typeName != nullptr ? typeName : "";
    // The two maps are searched in this order and the first match decides the Lua type name. A
    // type found in neither leaves the state as it is.
    for (const LuaTypeNameMap* map : {&luaTypeByTypeidName, &luaTypeOfUnmappedPlainObjects})
    {
        const auto found = map->find(key);
        if (found != map->end())
        {
            toluafix_remove_plain_object(_state, object, found->second.c_str());
            return;
        }
    }
}

void LuaStack::removeScriptHandler(int handlerId)
{
    toluafix_remove_function_by_refid(_state, handlerId);
}

int LuaStack::reallocateScriptHandler(int handlerId)
{
    if (!pushFunctionByHandler(handlerId))
        return -1;
    // The same function gets a second id, so that each holder can give up its own with
    // removeScriptHandler. The old id stays valid.
    const int newHandlerId = toluafix_ref_function(_state, -1, 0);
    // Popped, so that repeated calls cannot pile values up on the state's stack.
    lua_pop(_state, 1);
    return newHandlerId;
}

int LuaStack::executeString(const char* code)
{
    if (code == nullptr)
        return 0;
    // Text that does not compile leaves one message on the stack, which is logged and popped here.
    // Errors raised while the code runs are handled in protectedCall instead.
    if (luaL_loadstring(_state, code) != 0)
    {
        logScriptError(_state);
        lua_pop(_state, 1);
        reportError();
        return 0;
    }
    return executeFunction(0);
}

int LuaStack::executeScriptFile(const char* fileName)
{
    return executeScriptFile(fileName, nullptr);
}

int LuaStack::executeScriptFile(const char* fileName, ScriptFileStatus* status)
{
    ScriptFileStatus ignored;
    ScriptFileStatus& outcome = status != nullptr ? *status : ignored;
    // Set first, so the early returns below need no status of their own. It changes only when the
    // reader refuses the file or when loading or running gets further.
    outcome = ScriptFileStatus::NOT_FOUND;
    if (fileName == nullptr)
        return 0;

    FileUtils* files = FileUtils::getInstance();
    const std::string base = withoutScriptExtension(fileName);
    std::string chosen = base;
    // Source is preferred to compiled code: for the base "main" the order is "main.lua",
    // "main.luac", then "main" as it stands.
    if (files->isFileExist(base + ".lua"))
        chosen = base + ".lua";
    else if (files->isFileExist(base + ".luac"))
        chosen = base + ".luac";

    const std::string fullPath = files->fullPathForFilename(chosen);
    FileReader::Kind kind = FileReader::Kind::Missing;
    const Data data = files->readDataFromFile(fullPath, &kind);
    if (kind == FileReader::Kind::Refused)
        outcome = ScriptFileStatus::REFUSED;
    // The loader takes its size as an int, so a file beyond INT_MAX is turned away before the cast
    // could change its size.
    if (data.isNull() || data.getSize() > INT_MAX)
        return 0;

    if (luaLoadBuffer(_state, reinterpret_cast<const char*>(data.getBytes()),
                      static_cast<int>(data.getSize()), scriptChunkName(fullPath).c_str())
        != 0)
    {
        outcome = ScriptFileStatus::LOAD_FAILED;
        reportError();
        return 0;
    }
    CallOutcome call;
    const int result = executeFunctionWithOutcome(0, &call);
    // The result alone cannot tell a failed run from a script that returned 0 or nothing; the
    // outcome of the call can.
    outcome = call == CallOutcome::DONE ? ScriptFileStatus::OK : ScriptFileStatus::RUN_FAILED;
    return result;
}

int LuaStack::executeGlobalFunction(const char* functionName)
{
    if (functionName == nullptr)
        return 0;
    lua_getglobal(_state, functionName);
    if (!lua_isfunction(_state, -1))
    {
        lua_pop(_state, 1);
        return 0;
    }
    return executeFunction(0);
}

void LuaStack::clean()
{
    // Empties the stack, except for the first slot while KeptFirstSlot reports one in use. The
    // minimum matters on an empty stack, where setting the height to 1 would add a nil.
    lua_settop(_state, luabinding::KeptFirstSlot::anyKept() ? std::min(lua_gettop(_state), 1) : 0);
}

void LuaStack::pushInt(int value)
{
    lua_pushinteger(_state, value);
}

void LuaStack::pushFloat(float value)
{
    lua_pushnumber(_state, value);
}

void LuaStack::pushLong(long value)
{
    // Passed as a Lua number, normally a double, so whole numbers beyond 2^53 may be rounded.
    lua_pushnumber(_state, static_cast<lua_Number>(value));
}

void LuaStack::pushBoolean(bool value)
{
    lua_pushboolean(_state, value);
}

void LuaStack::pushString(const char* value)
{
    lua_pushstring(_state, value);
}

void LuaStack::pushString(const char* value, int length)
{
    // The length counts bytes, and zero bytes are kept. It must not be negative, since the cast
    // would make a huge size of it.
    lua_pushlstring(_state, value, static_cast<size_t>(length));
}

void LuaStack::pushNil()
{
    lua_pushnil(_state);
}

void LuaStack::pushObject(Ref* object, const char* typeName)
{
    toluafix_pushusertype_ktobject(_state, object, typeName);
}

void LuaStack::pushLuaValue(const LuaValue& value)
{
    // Each case has to leave exactly one value on the stack, because the dictionary and array code
    // below store whatever is on top. Those two call back into this method, so nesting is limited
    // by the stack room they can get.
    switch (value.getType())
    {
    case LuaValueType::INT:
        pushInt(value.getIntValue());
        break;
    case LuaValueType::FLOAT:
        pushFloat(value.getFloatValue());
        break;
    case LuaValueType::BOOLEAN:
        pushBoolean(value.getBooleanValue());
        break;
    case LuaValueType::STRING:
        pushString(value.getStringValue().c_str(),
                   static_cast<int>(value.getStringValue().length()));
        break;
    case LuaValueType::DICT:
        pushLuaValueDict(value.getDictValue());
        break;
    case LuaValueType::ARRAY:
        pushLuaValueArray(value.getArrayValue());
        break;
    case LuaValueType::OBJECT:
        pushObject(value.getObjectValue(), value.getObjectTypename()->c_str());
        break;
    }
}

// Nested values need room beyond what the state guarantees; a value too deep for the stack
// arrives as nil.
bool LuaStack::pushTableWithRoom(int slots)
{
    // One value is pushed either way, the table or nil, so an enclosing container can store it as
    // usual. On false the caller must add no elements, as there is no table to take them.
    if (!lua_checkstack(_state, slots))
    {
        log("[LUA ERROR] a value nested too deeply to push");
        lua_pushnil(_state);
        return false;
    }
    lua_newtable(_state);
    return true;
}

void LuaStack::pushLuaValueDict(const LuaValueDict& dict)
{
    // Three slots: the table, a key and its value.
    if (!pushTableWithRoom(3))
        return;
    for (const auto& entry : dict)
    {
        lua_pushlstring(_state, entry.first.data(), entry.first.length());
        pushLuaValue(entry.second);
        lua_rawset(_state, -3);
    }
}

void LuaStack::pushLuaValueArray(const LuaValueArray& array)
{
    // Two slots are enough here, the table and one element, because lua_rawseti takes the index as
    // an argument.
    if (!pushTableWithRoom(2))
        return;
    int index = 1;
    for (const LuaValue& element : array)
    {
        pushLuaValue(element);
        lua_rawseti(_state, -2, index++);
    }
}

bool LuaStack::pushFunctionByHandler(int handlerId)
{
    toluafix_get_function_by_refid(_state, handlerId);
    // On true the function stays on top for the caller to use or pop; on false the stack is as it
    // was before.
    if (lua_isfunction(_state, -1))
        return true;
    lua_pop(_state, 1);
    return false;
}

LuaStack::CallOutcome LuaStack::protectedCall(int numArgs, int numResults, int* base)
{
    // With 5 values on the stack and 2 arguments, the function is at 3 and the height to return to
    // is 2. That height excludes the function and its arguments, which are used up whether or not
    // the call succeeds.
    const int functionIndex = lua_gettop(_state) - numArgs;
    // A caller that claims more arguments than the stack holds empties it rather than reach
    // below the stack's bottom.
    *base = std::max(functionIndex - 1, 0);
    if (numArgs < 0 || functionIndex < 1 || !lua_isfunction(_state, functionIndex))
    {
        lua_settop(_state, *base);
        return CallOutcome::NOT_A_FUNCTION;
    }

    // The script's own handler when it has one; else the engine's, which adds the traceback for
    // the log.
    lua_getglobal(_state, kTracebackFunction);
    const bool scriptHandler = lua_isfunction(_state, -1);
    if (!scriptHandler)
    {
        lua_pop(_state, 1);
        lua_pushcfunction(_state, ScriptTraceback::messageHandler);
    }
    // The handler takes the function's index and moves the function and its arguments up by one.
    // It stays there after the call, below the results, so a caller that has read them must
    // restore the base height rather than just pop them.
    lua_insert(_state, functionIndex);

    // Counts the protected calls now running, nested ones included. handleAssert relies on it to
    // know that an error it raises will be caught. A script error also returns through lua_pcall,
    // so the count always comes down again.
    ++_callDepth;
    // Lua reads a negative count below LUA_MULTRET as "all results" without making room for them.
    const int error = lua_pcall(_state, numArgs, std::max(numResults, 0), functionIndex);
    --_callDepth;
    if (error != 0)
    {
        // The script's message handler has had the error; without one the log gets it, once per
        // place it comes from.
        if (!scriptHandler)
            _runErrors.log(errorMessage(_state));
        // The message is read before this drops it, and the stack is restored before the observer
        // is told, so the observer finds no leftovers of the failed call.
        lua_settop(_state, *base);
        reportError();
        return CallOutcome::FAILED;
    }
    return CallOutcome::DONE;
}

void LuaStack::reportError() const
{
    if (_errorObserver)
        _errorObserver();
}

int LuaStack::executeFunction(int numArgs)
{
    return executeFunctionWithOutcome(numArgs, nullptr);
}

int LuaStack::executeFunctionWithOutcome(int numArgs, CallOutcome* outcome)
{
    int base = 0;
    const CallOutcome call = protectedCall(numArgs, 1, &base);
    if (outcome != nullptr)
        *outcome = call;
    // protectedCall has already restored the stack on these paths.
    if (call != CallOutcome::DONE)
        return 0;

    int result = 0;
    // Numeric strings count as numbers, so "12" gives 12; true gives 1 and false 0. Other values,
    // nil and tables among them, give 0.
    if (lua_isnumber(_state, -1))
        result = static_cast<int>(lua_tointeger(_state, -1));
    else if (lua_isboolean(_state, -1))
        result = lua_toboolean(_state, -1);
    lua_settop(_state, base);
    return result;
}

bool LuaStack::placeHandlerBelowArguments(int handlerId, int numArgs)
{
    // A caller that claims more arguments than the stack holds gets nothing run, as in
    // protectedCall, rather than an insertion below the stack's bottom.
    if (numArgs < 0 || numArgs > lua_gettop(_state) || !pushFunctionByHandler(handlerId))
    {
        // The arguments are consumed even when nothing runs, as they would be by a call: with 5
        // values and 2 arguments the height becomes 3. The handler is looked up last in the test
        // above, so nothing extra is on the stack here.
        lua_settop(_state, std::max(lua_gettop(_state) - std::max(numArgs, 0), 0));
        return false;
    }
    // The function was pushed on top of its arguments: a, b, f becomes f, a, b, with -3 as the
    // target for two arguments.
    if (numArgs > 0)
        lua_insert(_state, -(numArgs + 1));
    return true;
}

int LuaStack::executeFunctionByHandler(int handlerId, int numArgs)
{
    int result = 0;
    if (placeHandlerBelowArguments(handlerId, numArgs))
        result = executeFunction(numArgs);
    // Clears the whole stack and not just this call's values, so a caller must keep nothing of its
    // own below the arguments. The variants that take a result count go back to the base height
    // instead.
    clean();
    return result;
}

bool LuaStack::executeFunctionReturnArray(int handlerId, int numArgs, int numResults,
                                          __Array& results)
{
    if (!placeHandlerBelowArguments(handlerId, numArgs))
        return false;
    int base = 0;
    if (protectedCall(numArgs, numResults, &base) != CallOutcome::DONE)
        return false;
    // The function has run by now, but with no results asked for there is nothing to collect, and
    // the answer is false.
    if (numResults < 1)
    {
        lua_settop(_state, base);
        return false;
    }

    // Results are taken from the top, so the last one comes first: a function returning 1, "a"
    // fills the array with "a", then 1. Values without an engine object are skipped and leave no
    // gap, so a position in the array does not show which result it was.
    for (int i = 0; i < numResults; ++i)
    {
        switch (lua_type(_state, -1))
        {
        case LUA_TBOOLEAN:
            results.addObject(__Bool::create(lua_toboolean(_state, -1)));
            break;
        case LUA_TNUMBER:
            results.addObject(__Double::create(lua_tonumber(_state, -1)));
            break;
        case LUA_TSTRING:
        {
            size_t length = 0;
            const char* text = lua_tolstring(_state, -1, &length);
            results.addObject(__String::create(std::string(text, length)));
            break;
        }
        case LUA_TUSERDATA:
            // User data of an unregistered class, or whose object is gone, adds nothing.
            if (Ref* object = engineObjectAt(_state, lua_gettop(_state)))
                results.addObject(object);
            break;
        default:
            // nil, tables and functions have no engine object to stand for them.
            break;
        }
        lua_pop(_state, 1);
    }
    lua_settop(_state, base);
    return true;
}

int LuaStack::executeFunction(int handlerId, int numArgs, int numResults,
                              const std::function<void(lua_State*, int)>& callback)
{
    if (!placeHandlerBelowArguments(handlerId, numArgs))
        return 0;
    int base = 0;
    if (protectedCall(numArgs, numResults, &base) != CallOutcome::DONE)
        return 0;
    // The callback finds the results on top of the stack, the last at -1, and need not pop them,
    // as the height is restored afterwards. The 1 returned below says that the function ran, not
    // what it returned.
    if (numResults > 0 && callback)
        callback(_state, numResults);
    lua_settop(_state, base);
    return 1;
}

int LuaStack::handleAssert(const char* message)
{
    // Outside a protected call Lua would treat the error as fatal and end the process, so the
    // assertion is left to the caller by answering 0.
    if (_callDepth == 0)
        return 0;
    lua_pushfstring(_state, "ASSERT FAILED ON LUA EXECUTE: %s",
                    message != nullptr ? message : "unknown");
    // Does not return: control jumps back to the lua_pcall in protectedCall, which handles the
    // message like any script error.
    return lua_error(_state);
}

void LuaStack::setXXTEAKeyAndSign(const char* key, int keyLength, const char* sign, int signLength)
{
    // The old pair goes first, so a call with a missing or empty key or sign turns deciphering off
    // instead of keeping the earlier pair.
    cleanupXXTEAKeyAndSign();
    if (key == nullptr || sign == nullptr || keyLength <= 0 || signLength <= 0)
        return;
    // Key and sign are kept as counted bytes without a terminator, so they may contain zeros and
    // must be used together with their lengths.
    _xxteaKey = static_cast<char*>(std::malloc(static_cast<size_t>(keyLength)));
    _xxteaSign = static_cast<char*>(std::malloc(static_cast<size_t>(signLength)));
    if (_xxteaKey == nullptr || _xxteaSign == nullptr)
    {
        cleanupXXTEAKeyAndSign();
        return;
    }
    std::memcpy(_xxteaKey, key, static_cast<size_t>(keyLength));
    std::memcpy(_xxteaSign, sign, static_cast<size_t>(signLength));
    _xxteaKeyLength = keyLength;
    _xxteaSignLength = signLength;
    // Set only once both copies are complete, since isEncrypted reads the sign as soon as this is
    // on.
    _xxteaEnabled = true;
}

void LuaStack::cleanupXXTEAKeyAndSign()
{
    std::free(_xxteaKey);
    std::free(_xxteaSign);
    _xxteaKey = nullptr;
    _xxteaSign = nullptr;
    _xxteaKeyLength = 0;
    _xxteaSignLength = 0;
    // Left on without a sign, every chunk would count as encrypted.
    _xxteaEnabled = false;
}

bool LuaStack::isEncrypted(const char* chunk, size_t size) const
{
    const auto signLength = static_cast<size_t>(_xxteaSignLength);
    // The size is compared first, so memcmp cannot read past a short chunk: with a sign of 4
    // bytes, a chunk of 3 counts as plain.
    return _xxteaEnabled && size >= signLength && std::memcmp(chunk, _xxteaSign, signLength) == 0;
}

unsigned char* LuaStack::decipher(const char* chunk, size_t size, size_t* plainSize) const
{
    const auto signLength = static_cast<size_t>(_xxteaSignLength);
    uint32_t length = 0;
    // Call this only after isEncrypted has said yes; for a chunk shorter than the sign the
    // subtraction would wrap around. Of 100 bytes with a 4-byte sign, the 96 after the sign are
    // deciphered. The caller owns the returned buffer and has to free it.
    unsigned char* plain = xxtea_decrypt(reinterpret_cast<const unsigned char*>(chunk) + signLength,
                                         static_cast<uint32_t>(size - signLength),
                                         reinterpret_cast<const unsigned char*>(_xxteaKey),
                                         static_cast<uint32_t>(_xxteaKeyLength), &length);
    *plainSize = length;
    return plain;
}

int LuaStack::luaLoadBuffer(lua_State* L, const char* chunk, int chunkSize, const char* chunkName)
{
    const size_t size = chunkSize > 0 ? static_cast<size_t>(chunkSize) : 0;
    if (!isEncrypted(chunk, size))
        return loadChunk(L, chunk, size, chunkName);

    size_t plainSize = 0;
    const MallocedBytes plain = adoptMalloced(decipher(chunk, size, &plainSize));
    if (plain == nullptr)
    {
        // A damaged file, one enciphered with another key, or an empty one: running it as an
        // empty chunk would hide the fault.
        const char* shownName = shownChunkName(chunkName);
        log("[LUA ERROR] cannot decipher the encrypted chunk %s", shownName);
        // Pushed because a failed load has to leave exactly one message on the stack, as
        // luaL_loadbuffer does; callers pop one value without asking which step failed.
        lua_pushfstring(L, "%s: cannot decipher the encrypted chunk", shownName);
        return LUA_ERRSYNTAX;
    }
    return loadChunk(L, reinterpret_cast<const char*>(plain.get()), plainSize, chunkName);
}

int LuaStack::loadChunk(lua_State* L, const char* chunk, size_t size, const char* chunkName)
{
    // Checked before Lua sees the bytes, so that the message can name the compiler that made the
    // chunk and the one to use.
    if (const char* compiler = CompiledChunkCore::foreignCompilerOf(chunk, size))
    {
        lua_pushfstring(
            L, "%s: a chunk compiled by %s, which this player cannot read: compile it with %s",
            shownChunkName(chunkName), compiler, CompiledChunkCore::ownCompiler());
        logScriptError(L);
        return LUA_ERRSYNTAX;
    }
    // Only compiles: on success the chunk is left on the stack as a function, and nothing in it
    // has run yet.
    const int status = luaL_loadbuffer(L, chunk, size, chunkName);
    if (status != 0)
        logScriptError(L);
    return status;
}

int LuaStack::luaLoadChunksFromZIP(lua_State* L)
{
    if (lua_gettop(L) == 0)
        return 0;
    const char* name = lua_tostring(L, -1);
    // Copied before the stack is emptied, because Lua may free the string once nothing refers to
    // it.
    const std::string zipName = name != nullptr ? name : "";
    lua_settop(L, 0);

    // Each archive that cannot be used is told in one line naming it; a refusal has the reader's.
    FileReader::Kind kind = FileReader::Kind::Missing;
    const Data archive =
        zipName.empty() ? Data() : FileUtils::getInstance()->readDataFromFile(zipName, &kind);
    const unsigned char* bytes = archive.getBytes();
    size_t size = static_cast<size_t>(archive.getSize());
    // Declared before the archive object, so it is destroyed after it and the bytes outlast their
    // reader.
    MallocedBytes plain = adoptMalloced(nullptr);
    if (archive.isNull())
    {
        if (const char* why = zipName.empty() ? nullptr : FileReader::whyNoBytes(kind))
            log("[LUA ERROR] cannot read the zip archive %s: %s", zipName.c_str(), why);
        bytes = nullptr;
    }
    else if (isEncrypted(reinterpret_cast<const char*>(bytes), size))
    {
        size_t plainSize = 0;
        plain = adoptMalloced(decipher(reinterpret_cast<const char*>(bytes), size, &plainSize));
        bytes = plain.get();
        size = plainSize;
        if (bytes == nullptr)
            log("[LUA ERROR] cannot decipher the encrypted zip archive %s", zipName.c_str());
    }
    const std::unique_ptr<ZipFile> zip(
        bytes != nullptr ? ZipFile::createWithBuffer(bytes, static_cast<unsigned long>(size))
                         : nullptr);
    if (zip == nullptr)
    {
        // Without bytes, the reason has been dealt with above, so only data that does not open as
        // an archive is logged here.
        if (bytes != nullptr)
            log("[LUA ERROR] %s is not a zip archive", zipName.c_str());
        lua_pushboolean(L, 0);
        return 1;
    }

    lua_getglobal(L, "package");
    // require looks in package.preload first and calls the function stored under the module's
    // name. The chunks are therefore compiled now but run only when a script first requires them.
    lua_getfield(L, -1, "preload");
    for (std::string entry = zip->getFirstFilename(); !entry.empty();
         entry = zip->getNextFilename())
    {
        ssize_t entrySize = 0;
        const MallocedBytes data = adoptMalloced(zip->getFileData(entry, &entrySize));
        // Entries without content, such as directories, are passed over.
        if (data == nullptr || entrySize <= 0 || entrySize > INT_MAX)
            continue;
        const std::string moduleName = moduleNameOfEntry(entry);
        // Each entry is checked for the sign on its own, so enciphered scripts may lie in a plain
        // archive. Storing the function pops it and the other branch pops the message, so preload
        // is back on top for the next entry. One entry that fails to compile does not stop the
        // others.
        if (luaLoadBuffer(L, reinterpret_cast<const char*>(data.get()), static_cast<int>(entrySize),
                          moduleName.c_str())
            == 0)
            lua_setfield(L, -2, moduleName.c_str());
        else
            lua_pop(L, 1);
    }
    lua_pop(L, 2);
    // True means that the archive was opened and walked through, not that each entry in it
    // compiled.
    lua_pushboolean(L, 1);
    return 1;
}

} // namespace kite
