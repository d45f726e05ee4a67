/*
 * Drives the Lua stack from C++ through script text, global functions, handler ids, pushed values,
 * result arrays, callbacks, module loaders and encrypted chunks. A typical test defines Lua
 * functions with run, calls them through the stack, then compares the returned integer, the
 * globals the script set and the lines logged. Many also check the height of the Lua stack,
 * because a call must take its function and arguments away even when it fails. The cipher tests at
 * the end seal chunks with a local helper and give the stack the matching key and sign.
 */
#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"

#include "kite/platform/__Array.h"
#include "kite/runtime/__Bool.h"
#include "kite/runtime/__Double.h"
#include "kite/platform/__String.h"
#include "kite/scripting/lua-bindings/manual/kite_lua_loader.h"
#include "kite/scripting/lua-bindings/manual/xxtea.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/support/LogCapture.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

using kite::test::LogRecorder;
using kite::test::LuaStackTest;

// Does no searching; the loader test needs a function whose address differs from the other
// loaders'.
int anotherLoader(lua_State*)
{
    return 0;
}

} // namespace

TEST_F(LuaStackTest, OpensTheStateWithPrintAndTheEngineLoader)
{
    run("opened = tostring(type(print) == 'function' and type(release_print) == 'function'"
        " and type(string.format) == 'function')");
    EXPECT_EQ(globalString("opened"), "true");

    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    // Lua 5.1 opens with four loaders: preload, Lua files, C libraries and the all-in-one loader.
    // The engine's own makes five and sits at index 2, so it is asked before Lua's file search.
    EXPECT_EQ(lua_objlen(L, -1), 5u);
    lua_rawgeti(L, -1, 2);
    EXPECT_EQ(lua_tocfunction(L, -1), &kite::kite_lua_loader);
    lua_settop(L, 0);
}

TEST_F(LuaStackTest, RegisteringAgainStartsFromAnEmptyTypeMap)
{
    // The type map is shared by the whole process, not held by a stack, so creating a second stack
    // empties it for the first one too.
    kite::luaTypeByTypeidName["stale"] = "kt.Stale";
    kite::LuaStack* other = kite::LuaStack::create();
    EXPECT_EQ(kite::luaTypeByTypeidName.count("stale"), 0u);
    EXPECT_NE(other->getLuaState(), L);
    // The test does not release the second stack itself; it clears the current pool instead,
    // before the fixture tears down the first.
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST_F(LuaStackTest, ReleasePrintLogsItsArgumentsJoinedByTabsAndPrintStaysQuiet)
{
    LogRecorder log;
    run("print('not shown', 1)");
    EXPECT_TRUE(log.lines.empty());

    // Numbers, strings, booleans and nil are written by value, while tables, functions, user data
    // and threads are written by type name. With no arguments the prefix is still logged, trailing
    // space included.
    run("release_print(1, nil, true, {})");
    run("release_print('a', 2.5, false, print, io.stdout, coroutine.create(function() end))");
    run("release_print()");
    const std::vector<std::string> expected = {
        "[LUA-print] 1\tnil\ttrue\ttable",
        "[LUA-print] a\t2.5\tfalse\tfunction\tuserdata\tthread",
        "[LUA-print] ",
    };
    EXPECT_EQ(log.lines, expected);
}

TEST_F(LuaStackTest, ExecuteStringReturnsTheResultAsAnInteger)
{
    // Only the first result counts, so "return nil, 5" gives 0. Numbers are cut to integers (3.9
    // gives 3), numeric strings are converted and true is 1. Errors give 0 as well, so a caller
    // cannot tell failure from a zero result by this value alone.
    const struct
    {
        const char* code;
        int expected;
    } cases[] = {
        {"return 7", 7},     {"return '7'", 7}, {"return 3.9", 3},     {"return true", 1},
        {"return false", 0}, {"return {}", 0},  {"return 'seven'", 0}, {"return", 0},
        {"return = 1", 0},   {"error('x')", 0}, {"return nil, 5", 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(stack->executeString(c.code), c.expected) << c.code;
        EXPECT_EQ(lua_gettop(L), 0) << c.code;
    }
    EXPECT_EQ(stack->executeString(nullptr), 0);
}

TEST_F(LuaStackTest, ScriptErrorsReachTheTracebackFunction)
{
    run("function __G__TRACKBACK__(message) caught = message end");
    EXPECT_EQ(stack->executeString("error('boom')"), 0);
    EXPECT_NE(globalString("caught").find("boom"), std::string::npos);

    run("function fails() local x = nil; return x.field end");
    // A run error inside a global function takes the same route as one in script text: the handler
    // gets the message and the call returns 0.
    EXPECT_EQ(stack->executeGlobalFunction("fails"), 0);
    EXPECT_NE(globalString("caught").find("attempt to index"), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStackTest, BadScriptsAreLoggedUnlessTheScriptHearsOfThemItself)
{
    const struct
    {
        const char* code;
        const char* logged; // a piece of the one line logged after "[LUA ERROR] "
    } cases[] = {
        {"return = 1", "[string \"return = 1\"]:1: unexpected symbol"},
        {"error('thrown')", "thrown"},
        {"error({})", "(error object is not a string)"},
        {"local x = nil; return x.field", "attempt to index"},
    };
    for (const auto& c : cases)
    {
        // A new recorder for each case keeps the count of one line independent of the cases before
        // it.
        LogRecorder log;
        EXPECT_EQ(stack->executeString(c.code), 0) << c.code;
        EXPECT_EQ(lua_gettop(L), 0) << c.code;
        ASSERT_EQ(log.lines.size(), 1u) << c.code;
        // Finding the prefix with rfind from position 0 is a "starts with" check: it can match
        // only at the very start.
        EXPECT_EQ(log.lines[0].rfind("[LUA ERROR] ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    }

    // A script with its own message handler hears of run errors; load errors are logged all the same.
    run("function __G__TRACKBACK__(message) caught = message end");
    LogRecorder log;
    EXPECT_EQ(stack->executeString("error('to the handler')"), 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(stack->executeString("return = 1"), 0);
    EXPECT_EQ(log.lines.size(), 1u);
}

// A headless run that stops at the first script error hears of every error the stack catches,
// whoever reports it, and of none a script catches itself.
TEST_F(LuaStackTest, TheErrorObserverHearsOfEveryErrorTheStackCatches)
{
    int errors = 0;
    // The observer is told of an error but not given its text, so the test counts calls.
    stack->setErrorObserver([&errors] { ++errors; });
    LogRecorder log;
    // The totals run on from case to case. The first two errors, one at run time and one at load,
    // bring the count to 2; the pcall case leaves it there because the script caught its own
    // error. Installing the message handler adds nothing, and the error sent to that handler makes
    // 3.
    const struct
    {
        const char* code;
        int errorsAfter;
    } cases[] = {
        {"error('logged')", 1},
        {"return = 1", 2},
        {"pcall(error, 'caught by the script')", 2},
        {"return 1", 2},
        {"function __G__TRACKBACK__(message) end", 2},
        {"error('to the handler')", 3},
    };
    for (const auto& c : cases)
    {
        stack->executeString(c.code);
        EXPECT_EQ(errors, c.errorsAfter) << c.code;
    }
    // A null observer switches reporting off, so the next error leaves the count at 3.
    stack->setErrorObserver(nullptr);
    stack->executeString("error('nobody told')");
    EXPECT_EQ(errors, 3);
}

// A handler that fails the same way every time it runs (a frame's update calling a method of an
// object that is gone) is logged in full once and noted once more, then no longer; an error from
// another place is logged in full, and the observer hears of every one.
TEST_F(LuaStackTest, AnErrorRepeatedFromOnePlaceIsLoggedInFullOnce)
{
    int errors = 0;
    stack->setErrorObserver([&errors] { ++errors; });
    run("function step() local gone = nil; return gone.x end\n"
        "function other() error('elsewhere') end");
    const int step = handlerFor("step");
    const int other = handlerFor("other");
    LogRecorder log;
    // Five failures of one handler give two lines, the full one and the short note. Two failures
    // of the other handler give two more. That makes 7 errors for the observer but 4 lines in the
    // log.
    for (int frame = 0; frame < 5; ++frame)
        stack->executeFunctionByHandler(step, 0);
    stack->executeFunctionByHandler(other, 0);
    stack->executeFunctionByHandler(other, 0);
    EXPECT_EQ(errors, 7);
    ASSERT_EQ(log.lines.size(), 4u) << testing::PrintToString(log.lines);
    const std::string failure = "attempt to index local 'gone' (a nil value)";
    EXPECT_EQ(log.lines[0].rfind("[LUA ERROR] ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(failure + "\nstack traceback:"), std::string::npos) << log.lines[0];
    const std::string again =
        "[LUA ERROR] again, from the same place; its repeats are not logged: ";
    EXPECT_EQ(log.lines[1].rfind(again, 0), 0u) << log.lines[1];
    EXPECT_NE(log.lines[1].find(failure), std::string::npos) << log.lines[1];
    // The note about repeats carries the message without a traceback, hence no line break.
    EXPECT_EQ(log.lines[1].find('\n'), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("elsewhere\nstack traceback:"), std::string::npos) << log.lines[2];
    EXPECT_EQ(log.lines[3].rfind(again, 0), 0u) << log.lines[3];
    // The observer holds a reference to the local counter, so it is taken off before the counter
    // goes out of scope.
    stack->setErrorObserver(nullptr);
}

TEST_F(LuaStackTest, CallsClaimingMoreThanTheStackHoldsRunNothing)
{
    // Eight results per call make leftovers easy to see in the later checks of the stack height,
    // and the counter tells whether the function was entered at all.
    run("calls = 0; function many() calls = calls + 1; return 1, 2, 3, 4, 5, 6, 7, 8 end");
    const int id = handlerFor("many");
    stack->pushInt(1);
    // One value is on the stack but five arguments are claimed. The call is refused and the lone
    // value is removed.
    EXPECT_EQ(stack->executeFunctionByHandler(id, 5), 0);
    EXPECT_EQ(lua_gettop(L), 0);

    kite::__Array* results = kite::__Array::create();
    EXPECT_FALSE(stack->executeFunctionReturnArray(id, 3, 1, *results));
    // A negative argument count is refused in the same way as one that is too large.
    EXPECT_EQ(stack->executeFunction(id, -1, 1, nullptr), 0);
    EXPECT_EQ(globalString("calls"), "0");

    // A negative result count runs the handler but keeps none of what it returns.
    EXPECT_FALSE(stack->executeFunctionReturnArray(id, 0, -3, *results));
    // The answer is 1 because the handler ran without error, even though the callback is not
    // called when no results are kept.
    EXPECT_EQ(stack->executeFunction(
                  id, 0, -3, [](lua_State*, int) { ADD_FAILURE() << "no results to read"; }),
              1);
    EXPECT_EQ(results->count(), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(globalString("calls"), "2");
}

TEST_F(LuaStackTest, ExecuteGlobalFunctionNeedsAFunction)
{
    run("function answer() return 42 end; notAFunction = 5");
    EXPECT_EQ(stack->executeGlobalFunction("answer"), 42);
    // A global of the wrong type and a missing global end alike: 0 is returned and nothing stays
    // on the stack.
    EXPECT_EQ(stack->executeGlobalFunction("notAFunction"), 0);
    EXPECT_EQ(stack->executeGlobalFunction("missing"), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStackTest, ExecuteFunctionKeepsWhatLiesBelowTheFunction)
{
    run("function add(a, b) return a + b end");
    stack->pushString("below");
    lua_getglobal(L, "add");
    stack->pushInt(2);
    stack->pushInt(3);
    // The function lies under its two arguments. The call takes those three values away and leaves
    // "below" where it was.
    EXPECT_EQ(stack->executeFunction(2), 5);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_STREQ(lua_tostring(L, 1), "below");

    // Not a function where the function should be: it and the arguments go.
    stack->pushInt(1);
    stack->pushInt(2);
    // With one argument claimed, the integer 1 is in the function's place and 2 is its argument.
    // Both are removed, which leaves a height of 1.
    EXPECT_EQ(stack->executeFunction(1), 0);
    EXPECT_EQ(lua_gettop(L), 1);

    // More arguments claimed than the stack holds: nothing runs and nothing is read below it.
    EXPECT_EQ(stack->executeFunction(3), 0);
    // By now the stack held just "below", so a claim of three arguments empties it completely,
    // unlike the failed call before.
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStackTest, HandlerCallsEmptyTheStackAfterwards)
{
    // The pieces are joined in push order: 7, 2.5, 123456789, true, text and nil. A swapped or
    // misconverted argument makes the comparison false, and the call then gives 0 instead of 1.
    run("function describe(i, f, l, b, s, n) return tostring(i) .. tostring(f) .. tostring(l) .. "
        "tostring(b)"
        " .. s .. tostring(n) == '72.5123456789truetextnil' end");
    const int id = handlerFor("describe");
    stack->pushInt(7);
    stack->pushFloat(2.5f);
    stack->pushLong(123456789L);
    stack->pushBoolean(true);
    // The explicit length cuts the string after four characters, so Lua sees "text".
    stack->pushString("text and more", 4);
    stack->pushNil();
    EXPECT_EQ(stack->executeFunctionByHandler(id, 6), 1);
    EXPECT_EQ(lua_gettop(L), 0);

    stack->pushInt(1);
    // No handler was stored under this id, yet its argument is still popped.
    EXPECT_EQ(stack->executeFunctionByHandler(id + 100, 1), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStackTest, PushesLuaValuesAsTables)
{
    run("function check(v) return v.count == 3 and v.ratio == 0.5 and v.on == true and v.name == "
        "'n'"
        " and #v.list == 2 and v.list[1] == 'x' and v.list[2].deep == 1 end");
    kite::LuaValueDict inner;
    inner["deep"] = kite::LuaValue::intValue(1);
    kite::LuaValueDict dict;
    dict["count"] = kite::LuaValue::intValue(3);
    // One half is exact in binary, so widening the float to a Lua number does not upset the
    // equality in check.
    dict["ratio"] = kite::LuaValue::floatValue(0.5f);
    dict["on"] = kite::LuaValue::booleanValue(true);
    dict["name"] = kite::LuaValue::stringValue("n");
    dict["list"] = kite::LuaValue::arrayValue(
        {kite::LuaValue::stringValue("x"), kite::LuaValue::dictValue(inner)});
    stack->pushLuaValue(kite::LuaValue::dictValue(dict));
    EXPECT_EQ(lua_gettop(L), 1);
    // One false comparison in the chain, or an error while indexing a missing table, turns the
    // expected 1 into 0.
    EXPECT_EQ(stack->executeFunctionByHandler(handlerFor("check"), 1), 1);
}

TEST_F(LuaStackTest, ReturnArrayBoxesTheResultsLastFirst)
{
    run("function three() return 1, 'a', true end");
    kite::__Array* results = kite::__Array::create();
    stack->pushString("below");
    // The results are taken from the top of the stack down, so 1, 'a', true arrives as true, "a",
    // 1.0. Callers must index from the last result, and a Lua number comes back as a double even
    // when it is whole.
    ASSERT_TRUE(stack->executeFunctionReturnArray(handlerFor("three"), 0, 3, *results));
    ASSERT_EQ(results->count(), 3);
    EXPECT_TRUE(static_cast<kite::__Bool*>(results->objectAtIndex(0))->getValue());
    EXPECT_STREQ(static_cast<kite::__String*>(results->objectAtIndex(1))->getCString(), "a");
    EXPECT_EQ(static_cast<kite::__Double*>(results->objectAtIndex(2))->getValue(), 1.0);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaStackTest, ReturnArrayLeavesOutValuesThatAreNoObjects)
{
    // Of the five results just the number can be boxed. The nil, the table, the function and the
    // file handle, which is user data but no bound object, are dropped without making the call
    // fail.
    run("function mixed(x) return x, nil, {}, print, io.stdout end");
    kite::__Array* results = kite::__Array::create();
    stack->pushInt(9);
    ASSERT_TRUE(stack->executeFunctionReturnArray(handlerFor("mixed"), 1, 5, *results));
    // Dropped values leave no gap or placeholder, so an index in the array does not tell which
    // result it came from.
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(static_cast<kite::__Double*>(results->objectAtIndex(0))->getValue(), 9.0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStackTest, ReturnArrayFailures)
{
    run("function one() return 1 end; function fails() error('no') end");
    kite::__Array* results = kite::__Array::create();

    // A handler id that holds no function is a failure, and its arguments are popped.
    stack->pushInt(1);
    stack->pushInt(2);
    EXPECT_FALSE(stack->executeFunctionReturnArray(12345, 2, 1, *results));
    EXPECT_EQ(lua_gettop(L), 0);

    EXPECT_FALSE(stack->executeFunctionReturnArray(handlerFor("fails"), 0, 1, *results));
    // Asking for no results counts as failure here, even though the handler exists and would run
    // cleanly.
    EXPECT_FALSE(stack->executeFunctionReturnArray(handlerFor("one"), 0, 0, *results));
    EXPECT_EQ(results->count(), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStackTest, ExecuteFunctionWithCallbackHandsOverTheResults)
{
    run("function pair(a) return a * 2, 'b' end; function fails() error('no') end");
    std::string seen;
    // With two results the first is at -2 and the last at -1. This reader pops them itself; the
    // call below it must accept that as well as a callback that leaves them.
    const auto reader = [&](lua_State* state, int count) {
        seen =
            std::to_string(count) + ":" + lua_tostring(state, -2) + "," + lua_tostring(state, -1);
        lua_pop(state, count);
    };
    stack->pushString("below");
    stack->pushInt(21);
    // The 1 says that the handler ran, not what it returned: 21 doubled reaches the reader as 42,
    // next to 'b'.
    EXPECT_EQ(stack->executeFunction(handlerFor("pair"), 1, 2, reader), 1);
    EXPECT_EQ(seen, "2:42,b");
    EXPECT_EQ(lua_gettop(L), 1);

    // A callback that reads without popping still leaves the stack as it was.
    stack->pushInt(1);
    EXPECT_EQ(stack->executeFunction(handlerFor("pair"), 1, 2, [](lua_State*, int) {}), 1);
    EXPECT_EQ(lua_gettop(L), 1);

    // No function under the id: nothing ran, and the arguments are popped.
    stack->pushInt(1);
    stack->pushInt(2);
    EXPECT_EQ(stack->executeFunction(54321, 2, 1, reader), 0);
    EXPECT_EQ(lua_gettop(L), 1);

    // A handler that raises an error gives 0, the same answer as an id without a function, and
    // "below" stays in place.
    EXPECT_EQ(stack->executeFunction(handlerFor("fails"), 0, 1, reader), 0);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaStackTest, HandleAssertRaisesInsideARunningCallOnly)
{
    // With no Lua call running there is nothing to raise an error into, so the assert is declined
    // and pushes nothing.
    EXPECT_EQ(stack->handleAssert("outside"), 0);
    EXPECT_EQ(lua_gettop(L), 0);

    // A Lua C function must be a plain function pointer, so the lambda cannot capture the stack.
    // The pointer travels as the closure's first upvalue instead.
    lua_pushlightuserdata(L, stack);
    lua_pushcclosure(
        L,
        [](lua_State* state) {
            static_cast<kite::LuaStack*>(lua_touserdata(state, lua_upvalueindex(1)))
                ->handleAssert(nullptr);
            return 0;
        },
        1);
    lua_setglobal(L, "assertHere");
    // The script's pcall catches the raised error, so ok is false and the result is 0. A script
    // that failed outright would also give 0, which is why the message is checked too; a null
    // message is reported as "unknown".
    EXPECT_EQ(
        stack->executeString("local ok, message = pcall(assertHere); caught = message; return ok"),
        0);
    EXPECT_EQ(globalString("caught"), "ASSERT FAILED ON LUA EXECUTE: unknown");
}

TEST_F(LuaStackTest, ReallocatedHandlersCallTheSameFunction)
{
    run("calls = 0; function count() calls = calls + 1; return calls end");
    const int id = handlerFor("count");
    // The new id is a second reference to the same function. Both ids advance one shared counter,
    // and removing the first leaves the second working: the count goes 1, 2, then 3, since the
    // call through the removed id does not run.
    const int again = stack->reallocateScriptHandler(id);
    EXPECT_GT(again, id);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(stack->executeFunctionByHandler(id, 0), 1);
    EXPECT_EQ(stack->executeFunctionByHandler(again, 0), 2);

    stack->removeScriptHandler(id);
    EXPECT_EQ(stack->executeFunctionByHandler(id, 0), 0);
    EXPECT_EQ(stack->executeFunctionByHandler(again, 0), 3);
    // An id whose function is gone cannot be copied, and -1 says so.
    EXPECT_EQ(stack->reallocateScriptHandler(id), -1);
}

TEST_F(LuaStackTest, ReloadRequiresTheModuleAgain)
{
    // An empty or null name is answered with 1, whereas the named reloads below give 0.
    EXPECT_EQ(stack->reload(""), 1);
    EXPECT_EQ(stack->reload(nullptr), 1);

    // A preload entry lets require run a counted function without a module file. Two loads after
    // two reloads show that the cached module was forgotten in between, since require alone would
    // reuse it.
    run("loads = 0; package.preload['counted'] = function() loads = loads + 1; return loads end");
    EXPECT_EQ(stack->reload("counted"), 0); // never loaded before: required all the same
    EXPECT_EQ(stack->reload("counted"), 0);
    EXPECT_EQ(globalString("loads"), "2");

    // The name is a name, never code.
    EXPECT_EQ(stack->reload("x') injected = true --"), 0);
    EXPECT_TRUE(globalIsNil("injected"));
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStackTest, LoadersGoSecondAfterThePreloadSearcher)
{
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_rawgeti(L, -1, 1);
    const lua_CFunction preload = lua_tocfunction(L, -1);
    // The first loader now lies on top of the table, which has moved from -1 to -2.
    lua_rawgeti(L, -2, 5);
    const lua_CFunction last = lua_tocfunction(L, -1);
    lua_settop(L, 0);

    // A null loader is ignored: one real addition takes the list from five entries to six.
    stack->addLuaLoader(nullptr);
    stack->addLuaLoader(anotherLoader);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    ASSERT_EQ(lua_objlen(L, -1), 6u);
    // A new loader takes slot 2 and pushes the later ones down, so the former slot 5 is expected
    // in slot 6. The null entries mark slots this test does not compare.
    const lua_CFunction expected[] = {preload, anotherLoader, kite::kite_lua_loader,
                                      nullptr, nullptr,       last};
    for (int i = 1; i <= 6; ++i)
    {
        lua_rawgeti(L, -1, i);
        if (expected[i - 1] != nullptr)
            EXPECT_EQ(lua_tocfunction(L, -1), expected[i - 1]) << i;
        lua_pop(L, 1);
    }
    lua_settop(L, 0);
}

// A module file the reader refuses ends the search with an error, the reader's line alone in the
// log: the next searcher would open the FIFO itself and wait on it for ever.
TEST_F(LuaStackTest, AModuleFileThatIsAFifoEndsTheSearchWithAnError)
{
    kite::test::TempFolder folder;
    const std::string fifo = folder.path() + "planted.lua";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The template replaces the whole package path, so the planted file is the one candidate for
    // the module name.
    run("package.path = '" + folder.path() + "?.lua'");
    kite::test::LogCapture log;
    // The flag is turned into text because globalString cannot read a boolean as a string. The
    // pcall keeps the error in the script, so the stack adds no log line of its own to the
    // reader's.
    run("ok, message = pcall(require, 'planted') ok = tostring(ok)");
    EXPECT_EQ(globalString("ok"), "false");
    EXPECT_NE(globalString("message").find("the module file " + fifo + " was refused"),
              std::string::npos)
        << globalString("message");
    EXPECT_EQ(log.count(fifo), 1) << log.text();
}

TEST_F(LuaStackTest, AddSearchPathAppendsATemplate)
{
    run("package.path = 'first/?.lua'");
    // The caller gives a bare directory; the separator and the "/?.lua" pattern are added for it.
    // Entries already in the path keep their precedence.
    stack->addSearchPath("extra/dir");
    EXPECT_EQ(lua_gettop(L), 0);
    run("path = package.path");
    EXPECT_EQ(globalString("path"), "first/?.lua;extra/dir/?.lua");
}

namespace {

const char kKey[] = "a key of the test";
const char kSign[] = "SIGNED!";

// Builds a sealed chunk: the plain sign followed by the ciphertext. Another key can be passed to
// make a chunk the stack's key does not fit.
std::string encrypt(const std::string& plain, const char* key = kKey)
{
    uint32_t length = 0;
    unsigned char* cipher = kite::xxtea_encrypt(
        reinterpret_cast<const unsigned char*>(plain.data()), uint32_t(plain.size()),
        reinterpret_cast<const unsigned char*>(key), uint32_t(std::strlen(key)), &length);
    // The length is passed explicitly because ciphertext may contain zero bytes. The string takes
    // its own copy, so the C buffer can be freed right after.
    std::string result = std::string(kSign) + std::string(reinterpret_cast<char*>(cipher), length);
    std::free(cipher);
    return result;
}

} // namespace

class LuaStackCipherTest : public LuaStackTest
{
protected:
    // The load status; the loaded chunk is run and its integer result kept in *result.
    int load(const std::string& chunk, int* result = nullptr)
    {
        // On success the compiled chunk is left on the Lua stack, where executeFunction(0) finds
        // it as a function without arguments. On failure an error message lies there instead,
        // *result stays untouched, and the stack is emptied either way.
        const int status = stack->luaLoadBuffer(L, chunk.data(), int(chunk.size()), "chunk");
        if (status == 0 && result != nullptr)
            *result = stack->executeFunction(0);
        lua_settop(L, 0);
        return status;
    }

    void setKey()
    {
        // Lengths leave out the terminating zero, as encrypt does for its key; a different length
        // would make a different key.
        stack->setXXTEAKeyAndSign(kKey, int(std::strlen(kKey)), kSign, int(std::strlen(kSign)));
    }
};

TEST_F(LuaStackCipherTest, DeciphersChunksThatBeginWithTheSign)
{
    setKey();
    int result = 0;
    EXPECT_EQ(load(encrypt("return 5"), &result), 0);
    EXPECT_EQ(result, 5);
    // Chunks without the sign, or shorter than it, load as they are.
    EXPECT_EQ(load("return 6", &result), 0);
    EXPECT_EQ(result, 6);
    // An empty chunk is valid Lua that returns nothing. The result still holds 6 from the previous
    // load, so reading 0 shows that the chunk ran.
    EXPECT_EQ(load("", &result), 0);
    EXPECT_EQ(result, 0);
}

TEST_F(LuaStackCipherTest, ChunksThatDoNotDecipherAreLoadErrors)
{
    setKey();
    std::string corrupt = encrypt("return 5");
    corrupt[corrupt.size() - 1] ^= 0x40; // the length word deciphers out of range
    const struct
    {
        const char* what;
        std::string chunk;
    } cases[] = {
        {"corrupt length word", corrupt},
        {"only the sign", kSign},
        {"encrypted empty file", encrypt("")},
        {"another key", encrypt("return 5", "some other key")},
    };
    for (const auto& c : cases)
    {
        LogRecorder log;
        // Calls the loader directly, since the load helper would clear the error message before it
        // could be compared. The chunk's name opens the message on the Lua stack but closes the
        // logged line.
        EXPECT_NE(stack->luaLoadBuffer(L, c.chunk.data(), int(c.chunk.size()), "sealed.luac"), 0)
            << c.what;
        EXPECT_STREQ(lua_tostring(L, -1), "sealed.luac: cannot decipher the encrypted chunk")
            << c.what;
        EXPECT_EQ(
            log.lines,
            std::vector<std::string>{"[LUA ERROR] cannot decipher the encrypted chunk sealed.luac"})
            << c.what;
        lua_settop(L, 0);
    }
}

TEST_F(LuaStackCipherTest, AnEmptyKeyOrSignTurnsDecryptionOff)
{
    const std::string sealed = encrypt("return 5");
    // Starting from a working key makes sure that the call with the empty sign is what turns
    // decryption off.
    setKey();
    stack->setXXTEAKeyAndSign(kKey, int(std::strlen(kKey)), kSign, 0);
    EXPECT_NE(load(sealed), 0); // loaded unchanged: not Lua
    setKey();
    // A null key turns decryption off even with a length of 4 beside it.
    stack->setXXTEAKeyAndSign(nullptr, 4, kSign, int(std::strlen(kSign)));
    EXPECT_NE(load(sealed), 0);

    // Forgetting the key turns decryption off too, so plain chunks still load.
    setKey();
    stack->cleanupXXTEAKeyAndSign();
    int result = 0;
    EXPECT_EQ(load("return 8", &result), 0);
    EXPECT_EQ(result, 8);
}
