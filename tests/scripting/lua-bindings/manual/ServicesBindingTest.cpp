/*
 * Drives the script bindings of the task pool, the stored settings and the device through short
 * Lua snippets, and compares the text that eval returns or the error a call raises. The pool and
 * the settings store are singletons that scripts can destroy, so those tests keep a handle in a
 * Lua global across the destruction and use it again. Several results are also checked from C++,
 * to show that the engine's own state changed and not just the script's view of it.
 */
#include "kite/platform/Device.h"
#include "kite/events/AsyncTaskPool.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "tests/platform/UserDefaultFixture.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

class ServicesBindingTest : public test::ManualBindingTest
{
protected:
    void TearDown() override
    {
        // The accelerometer switch is static, so a test that stops halfway would otherwise leave
        // it on for the tests after it.
        Device::setAccelerometerEnabled(false);
        test::ManualBindingTest::TearDown();
    }

    test::SettingsFolder settings;
};

TEST_F(ServicesBindingTest, TheTaskPoolIsOneHandleThatOutlivesItsPoolHarmlessly)
{
    EXPECT_EQ(eval("return kt.AsyncTaskPool:getInstance() == kt.AsyncTaskPool:getInstance()"),
              "true");
    // The key is the mangled type name: 4 letters of "kite", then 13 of "AsyncTaskPool".
    EXPECT_EQ(luaTypeByTypeidName["N4kite13AsyncTaskPoolE"], "kt.AsyncTaskPool");
    run("pool = kt.AsyncTaskPool:getInstance()");
    // The call returns its own handle, so scripts can chain calls.
    EXPECT_EQ(eval("return pool:stopTasks(1) == pool"), "true");
    EXPECT_EQ(eval("return kt.AsyncTaskPool:destoryInstance() == kt.AsyncTaskPool"), "true");
    EXPECT_EQ(AsyncTaskPool::peekInstance(), nullptr);
    // No pool now: destroying again returns its first argument, and the old handle does nothing.
    EXPECT_EQ(eval("return kt.AsyncTaskPool.destoryInstance(42)"), "42");
    // The call must not bring a new pool into being either, which the next check confirms.
    EXPECT_EQ(eval("return pool:stopTasks(0) == pool"), "true");
    EXPECT_EQ(AsyncTaskPool::peekInstance(), nullptr);
    expectErrorsWithPosition(
        {{"pool:stopTasks('x')",
          "invalid arguments in function 'lua_kite_AsyncTaskPool_stopTasks'"}});
}

TEST_F(ServicesBindingTest, UserDefaultReadsWritesAndSurvivesItsOwnDestruction)
{
    run("store = kt.UserDefault:getInstance()");
    EXPECT_EQ(eval("return store == kt.UserDefault:getInstance()"), "true");
    EXPECT_EQ(eval("return store:getIntegerForKey('never')"), "0");
    // The second argument is the value for an absent key; without it the answer is 0, as above.
    EXPECT_EQ(eval("return store:getIntegerForKey('never', 7)"), "7");
    EXPECT_EQ(eval("return store:setIntegerForKey('best', 12) == store"), "true");
    EXPECT_EQ(eval("return store:flush() == store"), "true");
    EXPECT_EQ(eval("return kt.UserDefault:destroyInstance() == kt.UserDefault"), "true");
    // The handle kept across destroyInstance reaches the new store, read from the file.
    EXPECT_EQ(eval("return store:getIntegerForKey('best')"), "12");
    run("store:setStringForKey('name', 'kite') store:setBoolForKey('on', true)");
    EXPECT_EQ(eval("return store:getStringForKey('name') .. tostring(store:getBoolForKey('on'))"),
              "kitetrue");

    EXPECT_EQ(
        errorOf("store:getIntegerForKey({})"),
        "kt.UserDefault:getIntegerForKey has wrong number of arguments: 1, was expecting 1 \n");
    EXPECT_EQ(errorOf("store:setIntegerForKey('k', {})"),
              "invalid arguments in function 'lua_kite_UserDefault_setIntegerForKey'");
    EXPECT_EQ(errorOf("kt.UserDefault:getInstance(1)"),
              "kt.UserDefault:getInstance has wrong number of arguments: 1, was expecting 0\n");
}

TEST_F(ServicesBindingTest, DeviceServicesAreStaticCalls)
{
    EXPECT_EQ(eval("return kt.Device:getDPI()"), "163");
    run("kt.Device:setAccelerometerEnabled(true)");
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    // Lua's nil counts as false here, so this call switches the accelerometer off again.
    EXPECT_EQ(eval("return kt.Device:setAccelerometerEnabled(nil) == kt.Device"), "true");
    EXPECT_FALSE(Device::isAccelerometerEnabled());
    expectErrorsWithPosition(
        {{"kt.Device:getDPI(1)",
          "kt.Device:getDPI has wrong number of arguments: 1, was expecting 0\n "}});
}

} // namespace
} // namespace kite
