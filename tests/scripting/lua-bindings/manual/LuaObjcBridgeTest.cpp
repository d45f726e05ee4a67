/*
 * Checks the bridge that lets Lua call registered native methods by class name and selector, and
 * lets native code call Lua functions by id. The fixture registers a class "Probe" whose methods
 * record their calls, throw, or return fixed values, and scripts call them through
 * LuaObjcBridge.callStaticMethod. That call answers true with the result, or false with a negative
 * code. The later tests use LuaBridge directly to follow a function id from retaining to release.
 */
#include "kite/scripting/lua-bindings/manual/LuaBridge.h"
#include "kite/scripting/lua-bindings/manual/LuaObjcBridge.h"
#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"
#include "tests/support/LogCapture.h"

#include <stdexcept>

namespace kite {
namespace {

// Methods of a test class registered with the bridge; each call's argument is kept.
class LuaObjcBridgeTest : public test::LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        // "m" and "m:" are separate registrations, and each logs its own name, so calls shows
        // which one ran. Both capture this fixture, so they must be unregistered before it goes
        // away.
        LuaObjcBridge::registerClassMethod("Probe", "m", "v",
                                           LuaObjcBridge::MethodWithoutArgument([this] {
                                               calls.push_back("m");
                                               return Value();
                                           }));
        LuaObjcBridge::registerClassMethod("Probe", "m:", "v", [this](const ValueMap& argument) {
            calls.push_back("m:");
            received = argument;
            return Value();
        });
        LuaObjcBridge::registerClassMethod("Probe", "boom", "v",
                                           LuaObjcBridge::MethodWithoutArgument([]() -> Value {
                                               throw std::runtime_error("boom");
                                           }));
        LuaObjcBridge::registerClassMethod(
            "Probe", "dict", "@", LuaObjcBridge::MethodWithoutArgument([] {
                return Value(
                    ValueMap{{"name", Value("kite")}, {"count", Value(3)}, {"ratio", Value(0.5)}});
            }));
        // All four methods return the same 2.5, so a difference in what the script sees comes from
        // the type code alone.
        const struct
        {
            const char* selector;
            const char* code;
        } typed[] = {{"c", "c"}, {"i", "i"}, {"f", "f"}, {"B", "B"}};
        for (const auto& entry : typed)
            LuaObjcBridge::registerClassMethod(
                "Probe", entry.selector, entry.code,
                LuaObjcBridge::MethodWithoutArgument([] { return Value(2.5); }));
    }

    void TearDown() override
    {
        // Removes the methods that hold a pointer to this fixture, before the rest of it is taken
        // down.
        LuaObjcBridge::unregisterClass("Probe");
        LuaStackTest::TearDown();
    }

    std::vector<std::string> calls;
    // Holds the argument of the latest "m:" call; the bare "m" leaves it untouched.
    ValueMap received;
};

TEST_F(LuaObjcBridgeTest, BadCallsAnswerFalseAndTheirCode)
{
    // The code names the first check that failed: -1 for a missing argument or one of the wrong
    // type, -2 for an unknown class and -5 for a selector that is not registered.
    const struct
    {
        const char* call;
        const char* answer;
    } cases[] = {
        {"LuaObjcBridge.callStaticMethod('Probe', 'm')", "false -1"},
        {"LuaObjcBridge.callStaticMethod(true, 'm', nil)", "false -1"},
        {"LuaObjcBridge.callStaticMethod('Probe', {}, nil)", "false -1"},
        {"LuaObjcBridge.callStaticMethod('Nobody', 'm', nil)", "false -2"},
        {"LuaObjcBridge.callStaticMethod('Probe', '', nil)", "false -3"},
        {"LuaObjcBridge.callStaticMethod('Probe', 'missing', nil)", "false -5"},
        // The table form asks for "boom:", which is not the registered "boom".
        {"LuaObjcBridge.callStaticMethod('Probe', 'boom', {})", "false -5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval("local ok, r = " + std::string(c.call)
                       + " return tostring(ok) .. ' ' .. tostring(r)"),
                  c.answer)
            << c.call;
    // A rejected call must not reach a method.
    EXPECT_TRUE(calls.empty());
}

TEST_F(LuaObjcBridgeTest, NilCallsTheBareSelectorAndATableTheColonOne)
{
    // The script passes 'm' both times; a nil argument selects "m" and a table, even an empty one,
    // selects "m:". The empty Value that "m" returns reaches the script as nil.
    EXPECT_EQ(eval("local ok, r = LuaObjcBridge.callStaticMethod('Probe', 'm', nil) "
                   "return tostring(ok) .. ' ' .. tostring(r)"),
              "true nil");
    run("LuaObjcBridge.callStaticMethod('Probe', 'm', {})");
    EXPECT_EQ(calls, (std::vector<std::string>{"m", "m:"}));
}

TEST_F(LuaObjcBridgeTest, AThrowingMethodAnswersMinusFourAndIsLogged)
{
    // The capture has to exist before the call, since the message is written while the call runs.
    test::LogCapture log;
    // The C++ exception stops at the bridge: the script goes on and sees code -4, not a Lua error.
    EXPECT_EQ(eval("local ok, r = LuaObjcBridge.callStaticMethod('Probe', 'boom', nil) "
                   "return tostring(ok) .. ' ' .. tostring(r)"),
              "false -4");
    EXPECT_TRUE(log.contains("EXCEPTION THROW: boom"));
}

TEST_F(LuaObjcBridgeTest, TheArgumentTableArrivesAsAValueMapWithExactNumbers)
{
    run("LuaObjcBridge.callStaticMethod('Probe', 'm', {big = 16777217, money = 0.99, flag = true, "
        "name = 'kite', [7] = 'seven', nested = {1}, data = io.stdout, [true] = 'skipped'})");
    // Eight entries go in and five arrive. The nested table, the userdata io.stdout and the entry
    // with the boolean key are left out without failing the call.
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received.at("big").getType(), Value::Type::DOUBLE);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so passing through a float
    // would turn it into 16777216.
    EXPECT_EQ(received.at("big").asDouble(), 16777217.0);
    EXPECT_EQ(received.at("money").asDouble(), 0.99);
    EXPECT_EQ(received.at("flag").getType(), Value::Type::BOOLEAN);
    EXPECT_TRUE(received.at("flag").asBool());
    EXPECT_EQ(received.at("name").getType(), Value::Type::STRING);
    EXPECT_EQ(received.at("name").asString(), "kite");
    // A number key becomes its text, and the walk still visits every entry.
    EXPECT_EQ(received.at("7").asString(), "seven");
}

TEST_F(LuaObjcBridgeTest, ReturnValuesReachTheScriptByTheirTypeCode)
{
    test::LogCapture log;
    // From the same 2.5, code "c" gives true, "i" cuts it to 2 and "f" keeps 2.5. Code "B" is not
    // supported: the call still answers true, but with nil and a log line.
    const struct
    {
        const char* selector;
        const char* answer;
    } cases[] = {
        {"dict", "true kite 3 0.5"}, {"c", "true true"}, {"i", "true 2"},
        {"f", "true 2.5"},           {"B", "true nil"},  {"m", "true nil"},
    };
    for (const auto& c : cases)
    {
        // A table result is spelled out field by field, since tostring() would give only its
        // address.
        const std::string call =
            "local ok, r = LuaObjcBridge.callStaticMethod('Probe', '" + std::string(c.selector)
            + "', nil) if type(r) == 'table' then return tostring(ok) .. ' ' .. r.name .. ' ' .. "
              "r.count .. ' ' .. r.ratio end return tostring(ok) .. ' ' .. tostring(r)";
        EXPECT_EQ(eval(call), c.answer) << c.selector;
    }
    EXPECT_TRUE(log.contains("not support return type = B"));
}

TEST_F(LuaObjcBridgeTest, FunctionIdsAreRetainedPerFunctionAndReleasedOnce)
{
    run("fn = function(t) called = (called or 0) + 1 end");
    lua_getglobal(L, "fn");
    int count = 0;
    const int id = LuaBridge::retainLuaFunction(L, -1, &count);
    EXPECT_EQ(count, 1);
    // Retaining the same function again returns the same id and raises its count from 1 to 2.
    EXPECT_EQ(LuaBridge::retainLuaFunction(L, -1, &count), id);
    EXPECT_EQ(count, 2);
    // Retaining reads the function without popping it, so the one pushed value is still there.
    EXPECT_EQ(lua_gettop(L), 1);
    lua_settop(L, 0);

    // Release returns the remaining count. At 1 the function can still be called; at 0 the id is
    // forgotten and a call answers false.
    EXPECT_EQ(LuaBridge::releaseLuaFunctionById(id), 1);
    EXPECT_TRUE(LuaBridge::callLuaFunctionById(id, {}));
    EXPECT_EQ(LuaBridge::releaseLuaFunctionById(id), 0);
    EXPECT_FALSE(LuaBridge::callLuaFunctionById(id, {}));
    // Of the two calls by id, only the one made before the last release ran the function.
    EXPECT_EQ(eval("return called"), "1");
    // The same function passed through the bridge gets a fresh id once forgotten.
    run("LuaObjcBridge.callStaticMethod('Probe', 'm', {callBack = fn})");
    // A function inside the argument table arrives as an integer id. It is larger than the old
    // one, so the released id was not used again.
    EXPECT_GT(received.at("callBack").asInt(), id);
}

TEST_F(LuaObjcBridgeTest, AnUnknownIdPushesNothing)
{
    // A marker value: a stray push or pop below would change the height from 1.
    lua_pushinteger(L, 5);
    EXPECT_EQ(LuaBridge::pushLuaFunctionById(987654), 0);
    EXPECT_EQ(LuaBridge::releaseLuaFunctionById(987654), 0);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaObjcBridgeTest, NativeCallbacksLeaveTheStackHeightAlone)
{
    run("received = {} fn = function(t) received[#received + 1] = t.code end");
    lua_getglobal(L, "fn");
    const int id = LuaBridge::retainLuaFunction(L, -1, nullptr);
    lua_settop(L, 0);
    const int top = lua_gettop(L);
    // A single slot left behind by each call would add up to 1000 by the end.
    for (int i = 0; i < 1000; ++i)
        LuaBridge::callLuaFunctionById(id, {{"code", LuaValue::stringValue("0")}});
    EXPECT_EQ(lua_gettop(L), top);
    // This is text, not ten thousand: the length "1000" followed by the last received code "0".
    EXPECT_EQ(eval("return #received .. received[1000]"), "10000");
}

TEST_F(LuaObjcBridgeTest, ACallbackPendingAcrossAnEngineReplacementCallsNothing)
{
    run("fn = function() called = true end");
    lua_getglobal(L, "fn");
    const int id = LuaBridge::retainLuaFunction(L, -1, nullptr);
    // The fixture's stack and L belong to the engine being deleted, so all three members are
    // replaced below before the test or TearDown uses them again.
    delete engine;
    // With no engine alive the call answers false and runs nothing.
    EXPECT_FALSE(LuaBridge::callLuaFunctionById(id, {}));
    engine = LuaEngine::getInstance();
    stack = engine->getLuaStack();
    L = stack->getLuaState();
    // The new engine does not know the old id, so a late callback neither runs a function nor
    // finds anything to release.
    EXPECT_FALSE(LuaBridge::callLuaFunctionById(id, {}));
    EXPECT_EQ(LuaBridge::releaseLuaFunctionById(id), 0);
    EXPECT_TRUE(globalIsNil("called"));
}

} // namespace
} // namespace kite
