/*
 * Checks how Lua functions are turned into integer handler ids, looked up again and removed,
 * directly on a bare Lua state without an engine. The tests also watch the stack height, since
 * these calls are made from bindings that rely on it staying level.
 */
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <gtest/gtest.h>

namespace {

class ToluaFixFunctionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        tolua_open(L);
        kite::toluafix_open(L);
    }
    void TearDown() override { lua_close(L); }

    // Calls the handler's function and returns its integer result, or -1 when there is none.
    int callHandler(int refid)
    {
        // The lookup pushes one value, a function or nil. The call replaces the function with one
        // result, so a single pop on either path leaves the stack as it was.
        kite::toluafix_get_function_by_refid(L, refid);
        if (!lua_isfunction(L, -1))
        {
            lua_pop(L, 1);
            return -1;
        }
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
        const int result = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return result;
    }

    lua_State* L = nullptr;
};

} // namespace

TEST_F(ToluaFixFunctionsTest, HandlerIdsAreNeverReused)
{
    ASSERT_EQ(luaL_dostring(L, "function seven() return 7 end"), 0);
    lua_getglobal(L, "seven");
    // The function is named once by a relative and once by an absolute index, and both must work.
    const int first = kite::toluafix_ref_function(L, -1, 0);
    const int second = kite::toluafix_ref_function(L, lua_gettop(L), 0);
    lua_pop(L, 1);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1) << "the same function stored twice gets two ids";
    EXPECT_EQ(lua_gettop(L), 0);

    kite::toluafix_remove_function_by_refid(L, first);
    EXPECT_EQ(callHandler(first), -1) << "a removed id pushes nil";
    EXPECT_EQ(callHandler(second), 7) << "the other id still calls the function";

    // With ids 1 and 2 given out and 1 removed, the next id is 3, so a stale id cannot reach
    // someone else's function.
    lua_getglobal(L, "seven");
    EXPECT_EQ(kite::toluafix_ref_function(L, -1, 0), second + 1)
        << "a removed id is not handed out again";
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ToluaFixFunctionsTest, OnlyFunctionsGetAHandlerId)
{
    // The stack holds a number at 1 and a table at 2. Neither gets an id, and the 0 returned
    // cannot be mistaken for one because real ids are positive.
    lua_pushinteger(L, 3);
    lua_newtable(L);
    EXPECT_EQ(kite::toluafix_ref_function(L, -1, 0), 0);
    EXPECT_EQ(kite::toluafix_ref_function(L, 1, 0), 0);
    EXPECT_EQ(kite::toluafix_ref_function(L, 5, 0), 0) << "an index beyond the top";
    EXPECT_EQ(callHandler(123456), -1);
}

TEST_F(ToluaFixFunctionsTest, FunctionArgumentCheck)
{
    tolua_Error error{};
    EXPECT_EQ(kite::toluafix_isfunction(L, -1, "LUA_FUNCTION", 0, &error), 0) << "empty stack";
    EXPECT_EQ(error.index, -1);
    EXPECT_EQ(error.array, 0);
    EXPECT_STREQ(error.type, "[not function]");

    // With two values on the stack, 2 and -1 name the same function, while 1 is the number and
    // must fail.
    lua_pushinteger(L, 1);
    lua_getglobal(L, "print");
    EXPECT_EQ(kite::toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, &error), 1);
    EXPECT_EQ(kite::toluafix_isfunction(L, -1, "LUA_FUNCTION", 0, &error), 1);
    EXPECT_EQ(kite::toluafix_isfunction(L, 1, "LUA_FUNCTION", 0, &error), 0);
    EXPECT_EQ(error.index, 1);
    // The index comes back unchanged even though only two values are on the stack.
    EXPECT_EQ(kite::toluafix_totable(L, 3, 0), 3);
}
