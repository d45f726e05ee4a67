/*
 * Builds Lua values from expression strings and reads them through luaval_to_value,
 * luaval_to_valuemap and luaval_to_valuevector, checking what arrives on the C++ side and how high
 * the Lua stack is afterwards. The fixture opens a fresh Lua state for each test and closes it
 * again. Its push helper leaves one value on the stack and returns the index to read, so the
 * heights expected later are counts of earlier pushes.
 */
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LuaTableReadersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }

    // Leaves the value on the stack. The returned index counts from the bottom, so it stays valid
    // while later pushes grow the stack.
    int push(const std::string& expression)
    {
        const std::string chunk = "return " + expression;
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << expression;
        return lua_gettop(L);
    }

    lua_State* L = nullptr;
};

// A Lua expression building a table nested `depth` levels deep, {{{...}}} with a leaf 7.
std::string nestedTable(int depth)
{
    // Depth 2 gives {{7}}. Wrapping in a loop keeps the source flat; hundreds of literal braces
    // would hit the Lua parser's own nesting limit.
    return "(function() local t = 7; for _ = 1, " + std::to_string(depth)
           + " do t = {t} end; return t end)()";
}

TEST_F(LuaTableReadersTest, MapsTakeTextAndNumberKeysAndSkipWhatHasNoValue)
{
    kite::ValueMap map;
    const int table = push("{[1] = 'a', [2] = 'b', [1.5] = true, name = 'n', f = print,"
                           " u = io.stdout, nested = {10, 20, name = 'x'}, [true] = 1}");
    ASSERT_TRUE(kite::luaval_to_valuemap(L, table, &map));
    EXPECT_EQ(lua_gettop(L), 1);
    // The five are "1", "2", "1.5", "name" and "nested": f and u have no convertible value, and
    // true is neither a text nor a number key.
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map["1"].asString(), "a");
    EXPECT_EQ(map["2"].asString(), "b");
    EXPECT_TRUE(map["1.5"].asBool());
    EXPECT_EQ(map["name"].asString(), "n");
    // A nested table with entry 1 is a vector of its array part only.
    ASSERT_EQ(map["nested"].getType(), kite::Value::Type::VECTOR);
    const auto& nested = map["nested"].asValueVector();
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(nested[1].asInt(), 20);
}

TEST_F(LuaTableReadersTest, ValuesAndVectorsByKind)
{
    kite::Value value(3);
    EXPECT_TRUE(kite::luaval_to_value(L, push("{}"), &value));
    EXPECT_EQ(value.getType(), kite::Value::Type::MAP);
    EXPECT_TRUE(value.asValueMap().empty());

    kite::Value untouched(3);
    // A value that cannot be converted still reads as success and leaves the target alone, so 3
    // must survive both calls.
    EXPECT_TRUE(kite::luaval_to_value(L, push("print"), &untouched));
    EXPECT_TRUE(kite::luaval_to_value(L, push("nil"), &untouched));
    EXPECT_EQ(untouched.asInt(), 3);
    EXPECT_FALSE(kite::luaval_to_value(L, 1, nullptr));

    kite::ValueVector vector{kite::Value("kept")};
    EXPECT_TRUE(kite::luaval_to_valuevector(L, push("{1, print, 'a', false}"), &vector));
    // Entries are appended after the one already there and print is skipped without a gap: "kept",
    // 1, 'a', false.
    ASSERT_EQ(vector.size(), 4u);
    EXPECT_EQ(vector[0].asString(), "kept");
    EXPECT_EQ(vector[2].asString(), "a");
    EXPECT_FALSE(vector[3].asBool());
    EXPECT_FALSE(kite::luaval_to_valuevector(L, push("'text'"), &vector));
    EXPECT_FALSE(kite::luaval_to_valuemap(L, push("5"), nullptr));
    // One slot for each of the six push calls; the readers leave nothing behind.
    EXPECT_EQ(lua_gettop(L), 6);
}

TEST_F(LuaTableReadersTest, DeepTablesReadUpToTheBoundAndSelfContainingOnesFail)
{
    kite::Value value;
    ASSERT_TRUE(kite::luaval_to_value(L, push(nestedTable(300)), &value));
    int depth = 0;
    const kite::Value* level = &value;
    while (level->getType() == kite::Value::Type::VECTOR)
    {
        level = &level->asValueVector().front();
        ++depth;
    }
    EXPECT_EQ(depth, 300);
    EXPECT_EQ(level->asInt(), 7);

    const struct
    {
        const char* name;
        std::string expression;
        // A table without entry 1 has an empty array part, which reads fine as a vector.
        bool vectorFails;
    } failing[] = {
        {"600 deep", nestedTable(600), true},
        {"self", "(function() local t = {1}; t.self = t; t[2] = t; return t end)()", true},
        {"self in map", "(function() local t = {}; t.self = t; return t end)()", false},
    };
    for (const auto& c : failing)
    {
        // Emptying the stack puts the table at index 1, which the height check below relies on.
        lua_settop(L, 0);
        const int table = push(c.expression);
        kite::Value kept("kept");
        kite::ValueMap map{{"old", kite::Value(1)}};
        kite::ValueVector vector;
        EXPECT_FALSE(kite::luaval_to_value(L, table, &kept)) << c.name;
        // Two booleans that differ: the read must succeed exactly when vectorFails is false.
        EXPECT_NE(kite::luaval_to_valuevector(L, table, &vector), c.vectorFails) << c.name;
        EXPECT_EQ(kept.asString(), "kept") << c.name;
        EXPECT_TRUE(vector.empty()) << c.name;
        EXPECT_EQ(lua_gettop(L), 1) << c.name;
        // The outer table of the deep case has entry 1: read as a map it still nests too deep.
        EXPECT_FALSE(kite::luaval_to_valuemap(L, table, &map)) << c.name;
        EXPECT_EQ(map.size(), 1u) << c.name;
    }
}

} // namespace
