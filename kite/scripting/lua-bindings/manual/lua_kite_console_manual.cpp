/*
 * Gives scripts the wait, send and addCommand methods of the console. Each function checks self,
 * then the argument count, then converts the values, and a value that does not convert skips the
 * engine call. Command handlers cross threads: the callback stored in the console only queues a
 * closure on the scheduler, and Lua is entered later, when the main thread runs that closure.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_console_manual.h"

#include "kite/frame/Console.h"
#include "kite/frame/Director.h"
#include "kite/events/Scheduler.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <chrono>
#include <string>
#include <thread>

namespace kite::luabinding {

namespace {

const ModuleStyle kStyle{};
constexpr const char* kConsoleType = "kt.Console";

int raiseCount(lua_State* L, const char* signature, int argc, int expected)
{
    return raiseWrongCount(L, kStyle, WrongCount::Handler, signature, argc, expected);
}

// A missing key gives an empty text, so a command table without "help" is still accepted.
std::string stringOf(const ValueMap& map, const char* key)
{
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

int lua_kite_Console_wait(lua_State* L)
{
    auto* console = checkManualSelf<Console>(L, kConsoleType, "wait");
    const int argc = argumentCount(L);
    if (console == nullptr)
        return 0;
    if (argc != 1)
        return raiseCount(L, "kt.Console:wait", argc, 1);
    int seconds = 0;
    // Blocks the calling thread, and the script with it, for whole seconds; zero or a negative
    // number returns at once.
    if (luaval_to_int32(L, 2, &seconds) && seconds > 0)
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return 0;
}

// The number is a client id: text for a client that has gone is dropped.
int lua_kite_Console_send(lua_State* L)
{
    auto* console = checkManualSelf<Console>(L, kConsoleType, "send");
    const int argc = argumentCount(L);
    if (console == nullptr)
        return 0;
    if (argc != 2)
        return raiseCount(L, "kt.Console:send", argc, 2);
    refuseNilStrings(L, "send", {3});
    int client = 0;
    std::string text;
    if (luaval_to_int32(L, 2, &client) && luaval_to_std_string(L, 3, &text))
        console->send(client, text);
    return 0;
}

int lua_kite_Console_addCommand(lua_State* L)
{
    auto* console = checkManualSelf<Console>(L, kConsoleType, "addCommand");
    const int argc = argumentCount(L);
    if (console == nullptr)
        return 0;
    if (argc != 2)
        return raiseCount(L, "kt.Console:addCommand", argc, 2);
    ValueMap table;
    // When the table or the function is wrong no command is added, but the console is still
    // returned, so chained calls go on.
    if (!luaval_to_valuemap(L, 2, &table) || !lua_isfunction(L, 3))
    {
        lua_settop(L, 1);
        return 1;
    }
    // The Lua function is kept as a reference number, which a C++ closure can carry between
    // threads without touching the Lua state.
    const int handler = toluafix_ref_function(L, 3, 0);
    ScriptHandlerMgr::getInstance()->addCustomHandler(console, handler);
    // Read now and captured, so the callback does not need the console when a command arrives.
    Director* director = console->getDirector();
    // The select thread never enters Lua: the handler runs on the main thread.
    console->addCommand({stringOf(table, "name"), stringOf(table, "help"),
                         [director, handler](int client, const std::string& args) {
                             if (director == nullptr)
                                 return;
                             // The client id and the text are captured by value: the queued
                             // closure runs after the callback has returned, when its args
                             // reference may no longer be valid.
                             director->getScheduler()->performFunctionInMainThread(
                                 [handler, client, args]() {
                                     LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
                                     stack->pushInt(client);
                                     stack->pushString(args.c_str(), static_cast<int>(args.size()));
                                     // The 2 must match the two values pushed above, which reach
                                     // the handler in that order.
                                     stack->executeFunctionByHandler(handler, 2);
                                     stack->clean();
                                 });
                         }});
    lua_settop(L, 1);
    return 1;
}

const luaL_Reg kConsoleMethods[] = {
    {"wait", lua_kite_Console_wait},
    {"send", lua_kite_Console_send},
    {"addCommand", lua_kite_Console_addCommand},
    {nullptr, nullptr},
};

} // namespace

void addConsoleManualMethods(lua_State* L)
{
    addMethods(L, kConsoleType, kConsoleMethods);
}

} // namespace kite::luabinding
