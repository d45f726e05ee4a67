#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// A bare Lua state: the conversions need no engine classes.
class LuaConversionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }

    // Pushes the value of the Lua expression and returns its (absolute) position.
    int push(const std::string& expression)
    {
        const std::string chunk = "return " + expression;
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << expression;
        return lua_gettop(L);
    }

    lua_State* L = nullptr;
};

TEST_F(LuaConversionsTest, RecordFieldsReadAsNumbersWithMissingOnesZero)
{
    const struct
    {
        const char* table;
        float x, y;
    } cases[] = {
        {"{x = 3}", 3, 0},
        {"{x = 'a', y = true}", 0, 0},
        {"{x = '2.5', y = {}}", 2.5f, 0},
        {"setmetatable({}, {__index = function(_, key) return key == 'y' and 4 or nil end})", 0, 4},
    };
    for (const auto& c : cases)
    {
        kite::Vec2 point(9, 9);
        EXPECT_TRUE(kite::luaval_to_vec2(L, push(c.table), &point)) << c.table;
        EXPECT_EQ(point, kite::Vec2(c.x, c.y)) << c.table;
        EXPECT_EQ(lua_gettop(L), 1) << c.table;
        lua_settop(L, 0);
    }

    kite::Vec2 untouched(9, 9);
    EXPECT_FALSE(kite::luaval_to_vec2(L, push("5"), &untouched));
    EXPECT_EQ(untouched, kite::Vec2(9, 9));
    EXPECT_FALSE(kite::luaval_to_vec2(L, 1, nullptr));
    EXPECT_FALSE(kite::luaval_to_vec2(nullptr, 1, &untouched));

    // Byte channels keep the low 8 bits; the rect reads its origin from x and y.
    kite::Color3B colour(1, 2, 3);
    EXPECT_TRUE(kite::luaval_to_color3b(L, push("{r = 300}"), &colour));
    EXPECT_EQ(colour, kite::Color3B(44, 0, 0));
    kite::Rect rect;
    EXPECT_TRUE(kite::luaval_to_rect(L, push("{x = 1, y = 2, width = 3, height = 4}"), &rect));
    EXPECT_EQ(rect, kite::Rect(1, 2, 3, 4));
}

TEST_F(LuaConversionsTest, BlendFunctionsSaturateAtTheBoundsOfAnEnum)
{
    kite::BlendFunc blend{};
    EXPECT_TRUE(kite::luaval_to_blendfunc(L, push("{src = 770, dst = 771.9}"), &blend));
    EXPECT_EQ(blend.src, 770u);
    EXPECT_EQ(blend.dst, 771u);
    EXPECT_TRUE(kite::luaval_to_blendfunc(L, push("{src = -1, dst = 2^32 + 5}"), &blend));
    EXPECT_EQ(blend.src, 0u);
    EXPECT_EQ(blend.dst, UINT32_MAX);
}

TEST_F(LuaConversionsTest, AnAffineTransformStopsAtItsFirstMissingKey)
{
    kite::AffineTransform transform{9, 9, 9, 9, 9, 9};
    const int table = push("{a = 1, b = 0, c = 0, d = 1, tx = 5}");
    EXPECT_FALSE(kite::luaval_to_affinetransform(L, table, &transform));
    EXPECT_EQ(lua_gettop(L), 1);
    const float afterFailure[] = {transform.a, transform.b,  transform.c,
                                  transform.d, transform.tx, transform.ty};
    const float expectedAfterFailure[] = {1, 0, 0, 1, 5, 9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(afterFailure[i], expectedAfterFailure[i]) << i;

    EXPECT_TRUE(kite::luaval_to_affinetransform(
        L, push("{a = 2, b = 'x', c = 3, d = 4, tx = 5, ty = 6}"), &transform));
    const float read[] = {transform.a, transform.b,  transform.c,
                          transform.d, transform.tx, transform.ty};
    const float expected[] = {2, 0, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(read[i], expected[i]) << i;
}

TEST_F(LuaConversionsTest, AMatrixNeedsExactlySixteenEntries)
{
    kite::Mat4 matrix;
    EXPECT_FALSE(kite::luaval_to_mat4(L, push("{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15}"), &matrix));
    EXPECT_TRUE(
        kite::luaval_to_mat4(L, push("{1,2,true,4,5,6,7,8,9,10,11,12,13,14,15,16}"), &matrix));
    EXPECT_EQ(matrix.m[2], 0.0f);
    EXPECT_EQ(matrix.m[15], 16.0f);
    EXPECT_TRUE(
        kite::luaval_to_mat4(L, push("{1,2,'5',4,5,6,7,8,9,10,11,12,13,14,15,16}"), &matrix));
    EXPECT_EQ(matrix.m[2], 5.0f);

    // Written and read back, the matrix is the same.
    kite::mat4_to_luaval(L, matrix);
    kite::Mat4 again;
    EXPECT_TRUE(kite::luaval_to_mat4(L, lua_gettop(L), &again));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(again.m[i], matrix.m[i]) << i;
}

TEST_F(LuaConversionsTest, ScalarReaders)
{
    const struct
    {
        const char* value;
        bool accepted;
        int expected;
    } ints[] = {
        {"4294967295", true, INT_MAX},
        {"2147483648", true, INT_MIN},
        {"-7.9", true, -7},
        {"-1e300", true, INT_MIN},
        {"'12'", true, 12},
        {"'twelve'", false, 0},
        {"nil", false, 0},
        {"true", false, 0},
    };
    for (const auto& c : ints)
    {
        int value = 0;
        EXPECT_EQ(kite::luaval_to_int32(L, push(c.value), &value), c.accepted) << c.value;
        EXPECT_EQ(value, c.expected) << c.value;
        lua_settop(L, 0);
    }

    const struct
    {
        const char* value;
        bool accepted;
        const char* expected;
    } strings[] = {
        {"nil", true, ""},     {"'text'", true, "text"}, {"2.5", true, "2.5"},
        {"{}", false, "kept"}, {"false", false, "kept"},
    };
    for (const auto& c : strings)
    {
        std::string value = "kept";
        EXPECT_EQ(kite::luaval_to_std_string(L, push(c.value), &value), c.accepted) << c.value;
        EXPECT_EQ(value, c.expected) << c.value;
        lua_settop(L, 0);
    }
    std::string text;
    EXPECT_TRUE(kite::luaval_to_std_string(L, push("2.5"), &text));
    EXPECT_EQ(lua_type(L, 1), LUA_TNUMBER); // the caller's argument stays a number

    bool flag = true;
    EXPECT_TRUE(kite::luaval_to_boolean(L, push("nil"), &flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(kite::luaval_to_boolean(L, push("1"), &flag));
    unsigned short low = 0;
    EXPECT_TRUE(kite::luaval_to_ushort(L, push("65537"), &low));
    EXPECT_EQ(low, 1);
    // A position beyond the stack is no argument.
    int absent = 0;
    EXPECT_FALSE(kite::luaval_to_int32(L, lua_gettop(L) + 1, &absent));
}

TEST_F(LuaConversionsTest, StringArraysKeepOnlyTheirStrings)
{
    std::vector<std::string> texts = {"first"};
    EXPECT_TRUE(kite::luaval_to_std_vector_string(L, push("{'a', 1, 'b', {}}"), &texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "a", "b"}));
    EXPECT_FALSE(kite::luaval_to_std_vector_string(L, push("'a'"), &texts));
    EXPECT_FALSE(kite::luaval_to_std_vector_string(L, lua_gettop(L) + 1, &texts));

    kite::std_vector_string_to_luaval(L, {"x", "y"});
    std::vector<std::string> back;
    EXPECT_TRUE(kite::luaval_to_std_vector_string(L, lua_gettop(L), &back));
    EXPECT_EQ(back, (std::vector<std::string>{"x", "y"}));
}

TEST_F(LuaConversionsTest, WritersPushOneTableThatReadsBack)
{
    kite::rect_to_luaval(L, kite::Rect(1, 2, 3, 4));
    kite::color4b_to_luaval(L, kite::Color4B(10, 20, 30, 40));
    ASSERT_EQ(lua_gettop(L), 2);
    kite::Rect rect;
    kite::Color4B colour;
    EXPECT_TRUE(kite::luaval_to_rect(L, 1, &rect));
    EXPECT_TRUE(kite::luaval_to_color4b(L, 2, &colour));
    EXPECT_EQ(rect, kite::Rect(1, 2, 3, 4));
    EXPECT_EQ(colour, kite::Color4B(10, 20, 30, 40));
}

TEST_F(LuaConversionsTest, WritersWithoutAStateDoNothing)
{
    const std::function<void()> writers[] = {
        [] { kite::vec2_to_luaval(nullptr, kite::Vec2(1, 2)); },
        [] { kite::vec3_to_luaval(nullptr, kite::Vec3(1, 2, 3)); },
        [] { kite::vec4_to_luaval(nullptr, kite::Vec4(1, 2, 3, 4)); },
        [] { kite::size_to_luaval(nullptr, kite::Size(1, 2)); },
        [] { kite::rect_to_luaval(nullptr, kite::Rect(1, 2, 3, 4)); },
        [] { kite::color3b_to_luaval(nullptr, kite::Color3B(1, 2, 3)); },
        [] { kite::color4b_to_luaval(nullptr, kite::Color4B(1, 2, 3, 4)); },
        [] { kite::color4f_to_luaval(nullptr, kite::Color4F(1, 1, 1, 1)); },
        [] {
            kite::blendfunc_to_luaval(nullptr, kite::BlendFunc{1, 0});
        },
        [] { kite::affinetransform_to_luaval(nullptr, kite::AffineTransform{}); },
        [] { kite::mat4_to_luaval(nullptr, kite::Mat4()); },
        [] { kite::std_vector_string_to_luaval(nullptr, {"a"}); },
        [] { kite::ttfconfig_to_luaval(nullptr, kite::TTFConfig()); },
    };
    for (const auto& write : writers)
        write();
    SUCCEED();
}

} // namespace
