/*
 * Pins down how Lua values become engine values and back: what a luaval_to_* reader accepts, what
 * it leaves in the output when it refuses, and that a *_to_luaval writer pushes one result. A test
 * evaluates a Lua expression, hands the stack position of its value to a reader and compares the
 * outcome. Readers leave the stack as they found it, so the pushed values pile up within a test,
 * and lua_gettop both finds the newest one and shows that nothing was left behind. Out-of-range
 * numbers are treated differently from type to type, so the expected values below are part of the
 * contract.
 */
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

#include "tests/support/LogCapture.h"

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
        // The expressions in the tests use setmetatable, print, io and table, so the state needs
        // the standard libraries.
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }

    // Pushes the value of the Lua expression and returns its (absolute) position.
    int push(const std::string& expression)
    {
        // luaL_dostring leaves a chunk's results on the stack, so the leading return turns an
        // expression into a pushed value. A chunk that fails leaves its error message there
        // instead; the EXPECT then fails, but the test goes on.
        const std::string chunk = "return " + expression;
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << expression;
        return lua_gettop(L);
    }

    lua_State* L = nullptr;
};

// A table is accepted whatever its fields hold: a missing or unusable field becomes 0 and does not
// keep the old value. Text that Lua can read as a number counts, so '2.5' gives 2.5. The last
// row's table has no y of its own and gets 4 from __index, so fields are read with metamethods.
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
        // Starts at 9, 9 so that a field the reader forgets to write is noticed.
        kite::Vec2 point(9, 9);
        EXPECT_TRUE(kite::luaval_to_vec2(L, push(c.table), &point)) << c.table;
        EXPECT_EQ(point, kite::Vec2(c.x, c.y)) << c.table;
        EXPECT_EQ(lua_gettop(L), 1) << c.table;
        lua_settop(L, 0);
    }

    kite::Vec2 untouched(9, 9);
    // A value that is not a table is refused and leaves the output alone; a null output and a null
    // state are refused too.
    EXPECT_FALSE(kite::luaval_to_vec2(L, push("5"), &untouched));
    EXPECT_EQ(untouched, kite::Vec2(9, 9));
    EXPECT_FALSE(kite::luaval_to_vec2(L, 1, nullptr));
    EXPECT_FALSE(kite::luaval_to_vec2(nullptr, 1, &untouched));

    // Byte channels keep the low 8 bits; the rect reads its origin from x and y.
    kite::Color3B colour(1, 2, 3);
    // 300 - 256 = 44, and the missing g and b replace the old 2 and 3 with 0.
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
    // Here the numbers are clamped, not wrapped: -1 gives 0, and 2^32 + 5 gives 4294967295 where
    // wrapping would give 5.
    EXPECT_TRUE(kite::luaval_to_blendfunc(L, push("{src = -1, dst = 2^32 + 5}"), &blend));
    EXPECT_EQ(blend.src, 0u);
    EXPECT_EQ(blend.dst, UINT32_MAX);
}

// Unlike a point, a transform needs all its keys. They are written as they are read, so a failure
// at ty leaves the five earlier values in the output and only ty at its old 9. A caller must not
// use the output after a false result.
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

    // A key that is present with an unusable value is no failure: b = 'x' reads as 0.
    EXPECT_TRUE(kite::luaval_to_affinetransform(
        L, push("{a = 2, b = 'x', c = 3, d = 4, tx = 5, ty = 6}"), &transform));
    const float read[] = {transform.a, transform.b,  transform.c,
                          transform.d, transform.tx, transform.ty};
    const float expected[] = {2, 0, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(read[i], expected[i]) << i;
}

// The length is checked, so 15 entries are refused, while the kind of an entry is not: true reads
// as 0 and '5' as 5. Lua counts from 1, so the third entry lands in m[2].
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
    // Fractions are cut toward zero, so -7.9 gives -7. The first two rows show that this is no
    // plain clamp: 2^32 - 1 gives INT_MAX, but 2^31, one past INT_MAX, gives INT_MIN. Number text
    // is accepted; other text, nil and booleans are refused.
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

    // Unsigned reads clamp: too large gives UINT_MAX, negative gives 0, and so does 0/0, which is
    // not a number. Casting such doubles directly to an unsigned int is undefined in C++, so the
    // bounds have to be checked before the cast.
    const struct
    {
        const char* value;
        bool accepted;
        unsigned int expected;
    } unsignedInts[] = {
        {"4294967295", true, UINT_MAX},
        {"1e300", true, UINT_MAX},
        {"7.9", true, 7},
        {"-0.5", true, 0},
        {"-1", true, 0},
        {"-1e300", true, 0},
        {"0/0", true, 0},
        {"'12'", true, 12},
        {"{}", false, 0},
    };
    for (const auto& c : unsignedInts)
    {
        unsigned int value = 0;
        EXPECT_EQ(kite::luaval_to_uint32(L, push(c.value), &value), c.accepted) << c.value;
        EXPECT_EQ(value, c.expected) << c.value;
        lua_settop(L, 0);
    }

    // nil is accepted and empties the output, while a refused table or boolean leaves "kept" in
    // place.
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
    // lua_tolstring turns a number on the stack into a string in place, so the reader must not
    // apply it to the caller's own slot. The loop above cleared the stack, so the value is at
    // position 1.
    std::string text;
    EXPECT_TRUE(kite::luaval_to_std_string(L, push("2.5"), &text));
    EXPECT_EQ(lua_type(L, 1), LUA_TNUMBER); // the caller's argument stays a number

    // nil counts as false, but a number is refused, although Lua itself treats 1 as true.
    bool flag = true;
    EXPECT_TRUE(kite::luaval_to_boolean(L, push("nil"), &flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(kite::luaval_to_boolean(L, push("1"), &flag));
    unsigned short low = 0;
    // Shorts wrap instead of clamping: 65537 - 65536 = 1.
    EXPECT_TRUE(kite::luaval_to_ushort(L, push("65537"), &low));
    EXPECT_EQ(low, 1);
    // A position beyond the stack is no argument.
    int absent = 0;
    EXPECT_FALSE(kite::luaval_to_int32(L, lua_gettop(L) + 1, &absent));
}

// The strings are appended, so "first" stays in front. The number 1 is skipped and not turned into
// text, though the reader for a single string would accept a number.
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

// The second writer must leave the first one's table where it is: the rectangle stays at position
// 1 and the colour goes to position 2.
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

// Each writer pushes exactly one table onto a state, and given none (a caller whose engine has no
// Lua state) does nothing at all.
TEST_F(LuaConversionsTest, WritersPushOneTableAndWithoutAStateDoNothing)
{
    const kite::Vec2 points[] = {{1, 2}, {3, 4}};
    // The writers take different arguments, so each is wrapped in a function of the state alone
    // and one loop can check them all. A new writer should get an entry here.
    const std::function<void(lua_State*)> writers[] = {
        [](lua_State* state) { kite::vec2_to_luaval(state, kite::Vec2(1, 2)); },
        [](lua_State* state) { kite::vec3_to_luaval(state, kite::Vec3(1, 2, 3)); },
        [](lua_State* state) { kite::vec4_to_luaval(state, kite::Vec4(1, 2, 3, 4)); },
        [](lua_State* state) { kite::size_to_luaval(state, kite::Size(1, 2)); },
        [](lua_State* state) { kite::rect_to_luaval(state, kite::Rect(1, 2, 3, 4)); },
        [](lua_State* state) { kite::color3b_to_luaval(state, kite::Color3B(1, 2, 3)); },
        [](lua_State* state) { kite::color4b_to_luaval(state, kite::Color4B(1, 2, 3, 4)); },
        [](lua_State* state) { kite::color4f_to_luaval(state, kite::Color4F(1, 1, 1, 1)); },
        [](lua_State* state) {
            kite::blendfunc_to_luaval(state, kite::BlendFunc{1, 0});
        },
        [](lua_State* state) { kite::affinetransform_to_luaval(state, kite::AffineTransform{}); },
        [](lua_State* state) { kite::mat4_to_luaval(state, kite::Mat4()); },
        [](lua_State* state) { kite::std_vector_string_to_luaval(state, {"a"}); },
        [](lua_State* state) { kite::ttfconfig_to_luaval(state, kite::TTFConfig()); },
        [](lua_State* state) { kite::quaternion_to_luaval(state, kite::Quaternion(0, 0, 0, 1)); },
        [&points](lua_State* state) { kite::vec2_array_to_luaval(state, points, 2); },
        [](lua_State* state) { kite::fontdefinition_to_luaval(state, kite::FontDefinition()); },
        [](lua_State* state) {
            kite::uniform_to_luaval(state, kite::Uniform{1, 1, 0x1406, "u"});
        },
        [](lua_State* state) {
            kite::vertexattrib_to_luaval(state, kite::VertexAttrib{0, 2, 0x1406, "a"});
        },
    };
    for (std::size_t i = 0; i < std::size(writers); ++i)
    {
        // With a null state the only demand is that the call returns. The stack is then cleared,
        // so that the count after the real call covers this writer alone.
        writers[i](nullptr);
        lua_settop(L, 0);
        writers[i](L);
        EXPECT_EQ(lua_gettop(L), 1) << "writer " << i;
        EXPECT_TRUE(lua_istable(L, 1)) << "writer " << i;
    }
}

// A Lua expression building a table nested `depth` levels deep, {{{...}}} with a leaf 7.
std::string nestedTable(int depth)
{
    // Starts from 7 and wraps it once per level, so depth 2 gives {{7}}. The loop sits in a
    // function that is called on the spot, because push takes a single expression.
    return "(function() local t = 7; for _ = 1, " + std::to_string(depth)
           + " do t = {t} end; return t end)()";
}

TEST_F(LuaConversionsTest, MapsTakeTextAndNumberKeysAndSkipWhatHasNoValue)
{
    kite::ValueMap map;
    // Five of the eight entries stay. The function and the userdata have no matching value, and
    // the key true is neither text nor number. Number keys become text, so 1.5 is found under
    // "1.5"; the conversion has to work on a copy, since changing the key itself would confuse
    // lua_next.
    const int table = push("{[1] = 'a', [2] = 'b', [1.5] = true, name = 'n', f = print,"
                           " u = io.stdout, nested = {10, 20, name = 'x'}, [true] = 1}");
    ASSERT_TRUE(kite::luaval_to_valuemap(L, table, &map));
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map["1"].asString(), "a");
    EXPECT_EQ(map["2"].asString(), "b");
    EXPECT_TRUE(map["1.5"].asBool());
    EXPECT_EQ(map["name"].asString(), "n");
    // A nested table with entry 1 is a vector of its array part only.
    ASSERT_EQ(map["nested"].getType(), kite::Value::Type::VECTOR);
    // The array part is 10 and 20, so name = 'x' is lost and index 1 holds Lua's second entry, 20.
    const auto& nested = map["nested"].asValueVector();
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(nested[1].asInt(), 20);
}

TEST_F(LuaConversionsTest, ValuesAndVectorsByKind)
{
    kite::Value value(3);
    // Without an entry 1 a table is read as a map, and so is an empty one.
    EXPECT_TRUE(kite::luaval_to_value(L, push("{}"), &value));
    EXPECT_EQ(value.getType(), kite::Value::Type::MAP);
    EXPECT_TRUE(value.asValueMap().empty());

    kite::Value untouched(3);
    // A function and nil return true and yet leave the output as it was, so the result alone does
    // not tell a caller that a value was stored.
    EXPECT_TRUE(kite::luaval_to_value(L, push("print"), &untouched));
    EXPECT_TRUE(kite::luaval_to_value(L, push("nil"), &untouched));
    EXPECT_EQ(untouched.asInt(), 3);
    EXPECT_FALSE(kite::luaval_to_value(L, 1, nullptr));

    kite::ValueVector vector{kite::Value("kept")};
    // The vector is appended to and print leaves no gap: after "kept" come 1, 'a' and false, which
    // makes four.
    EXPECT_TRUE(kite::luaval_to_valuevector(L, push("{1, print, 'a', false}"), &vector));
    ASSERT_EQ(vector.size(), 4u);
    EXPECT_EQ(vector[0].asString(), "kept");
    EXPECT_EQ(vector[2].asString(), "a");
    EXPECT_FALSE(vector[3].asBool());
    EXPECT_FALSE(kite::luaval_to_valuevector(L, push("'text'"), &vector));
    EXPECT_FALSE(kite::luaval_to_valuemap(L, push("5"), nullptr));
    // This test pushes six values and six are left, so the readers took away or added nothing,
    // even where they refused.
    EXPECT_EQ(lua_gettop(L), 6);
}

// Tables that contain themselves would never end without a bound on the depth. 300 levels must
// read and 600 must fail, and a failed read leaves the output as it was before the call.
TEST_F(LuaConversionsTest, DeepTablesReadUpToTheBoundAndSelfContainingOnesFail)
{
    kite::Value value;
    ASSERT_TRUE(kite::luaval_to_value(L, push(nestedTable(300)), &value));
    int depth = 0;
    const kite::Value* level = &value;
    // Each level has an entry 1 and is therefore a vector; the walk ends at the number 7, which is
    // not.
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
        lua_settop(L, 0);
        const int table = push(c.expression);
        kite::Value kept("kept");
        kite::ValueMap map{{"old", kite::Value(1)}};
        kite::ValueVector vector;
        EXPECT_FALSE(kite::luaval_to_value(L, table, &kept)) << c.name;
        // The reader has to return the opposite of vectorFails, hence NE: where failure is
        // expected it must return false.
        EXPECT_NE(kite::luaval_to_valuevector(L, table, &vector), c.vectorFails) << c.name;
        // "kept", the empty vector and the single old map entry must all survive, so a reader may
        // not store a partial result on its way down.
        EXPECT_EQ(kept.asString(), "kept") << c.name;
        EXPECT_TRUE(vector.empty()) << c.name;
        EXPECT_EQ(lua_gettop(L), 1) << c.name;
        // The outer table of the deep case has entry 1: read as a map it still nests too deep.
        EXPECT_FALSE(kite::luaval_to_valuemap(L, table, &map)) << c.name;
        EXPECT_EQ(map.size(), 1u) << c.name;
    }
}

} // namespace

// One flag is enough to read a whole definition: text fields fall back to Arial, 32 and white, and
// the stroke to a width of 1 in blue.
TEST_F(LuaConversionsTest, FontDefinitionsFillInTheirDefaults)
{
    kite::FontDefinition stroked;
    ASSERT_TRUE(kite::luaval_to_fontdefinition(L, push("{strokeEnabled = true}"), &stroked));
    EXPECT_EQ(stroked.fontName, "Arial");
    EXPECT_EQ(stroked.fontSize, 32);
    EXPECT_EQ(stroked.fontFillColor, kite::Color3B(255, 255, 255));
    EXPECT_FALSE(stroked.shadowEnabled);
    EXPECT_TRUE(stroked.strokeEnabled);
    EXPECT_EQ(stroked.strokeSize, 1.0f);
    EXPECT_EQ(stroked.strokeColor, kite::Color3B(0, 0, 255));

    // The shadow's fields count whenever its flag is there, even off.
    kite::FontDefinition unshadowed;
    ASSERT_TRUE(kite::luaval_to_fontdefinition(L, push("{shadowEnabled = false, shadowBlur = 3}"),
                                               &unshadowed));
    EXPECT_FALSE(unshadowed.shadowEnabled);
    EXPECT_EQ(unshadowed.shadowBlur, 3.0f);

    kite::FontDefinition shadowed;
    // With the flag alone the shadow gets an offset of 5, 5 and a blur and opacity of 1. A number
    // as font name is taken as its text, "7".
    ASSERT_TRUE(
        kite::luaval_to_fontdefinition(L, push("{shadowEnabled = true, fontName = 7}"), &shadowed));
    EXPECT_EQ(shadowed.fontName, "7");
    EXPECT_EQ(shadowed.shadowOffset, kite::Size(5, 5));
    EXPECT_EQ(shadowed.shadowBlur, 1.0f);
    EXPECT_EQ(shadowed.shadowOpacity, 1.0f);

    EXPECT_FALSE(kite::luaval_to_fontdefinition(L, push("'Arial'"), &shadowed));
    EXPECT_EQ(lua_gettop(L), 4);
}

// The name, size, colours, shadow and stroke are set to other values than the defaults shown in
// the test above, so a field that is lost on the way comes back as its default and fails.
TEST_F(LuaConversionsTest, AFontDefinitionWrittenReadsBackTheSame)
{
    kite::FontDefinition written;
    written.fontName = "Mono";
    written.fontSize = 18;
    written.fontAlignmentH = kite::TextHAlignment::RIGHT;
    written.fontAlignmentV = kite::TextVAlignment::BOTTOM;
    written.fontDimensions = kite::Size(100, 40);
    written.fontFillColor = kite::Color3B(1, 2, 3);
    written.shadowEnabled = true;
    written.shadowOffset = kite::Size(2, -2);
    written.shadowBlur = 0.5f;
    written.shadowOpacity = 0.25f;
    written.strokeEnabled = true;
    written.strokeColor = kite::Color3B(4, 5, 6);
    written.strokeSize = 3;
    kite::fontdefinition_to_luaval(L, written);
    kite::FontDefinition read;
    // Position 1 is the table just written, as the stack was empty before it.
    ASSERT_TRUE(kite::luaval_to_fontdefinition(L, 1, &read));
    EXPECT_EQ(read.fontName, written.fontName);
    EXPECT_EQ(read.fontSize, written.fontSize);
    EXPECT_EQ(read.fontAlignmentH, written.fontAlignmentH);
    EXPECT_EQ(read.fontAlignmentV, written.fontAlignmentV);
    EXPECT_EQ(read.fontDimensions, written.fontDimensions);
    EXPECT_EQ(read.fontFillColor, written.fontFillColor);
    EXPECT_TRUE(read.shadowEnabled);
    EXPECT_EQ(read.shadowOffset, written.shadowOffset);
    EXPECT_EQ(read.shadowBlur, written.shadowBlur);
    EXPECT_EQ(read.shadowOpacity, written.shadowOpacity);
    EXPECT_TRUE(read.strokeEnabled);
    EXPECT_EQ(read.strokeColor, written.strokeColor);
    EXPECT_EQ(read.strokeSize, written.strokeSize);
}

// On success with at least one point the reader allocates the array with new[], and the caller
// must free it with delete[]. An empty table succeeds too, but with a null pointer and a count of
// 0.
TEST_F(LuaConversionsTest, PointArraysAreAllocatedOnlyForPoints)
{
    kite::Vec2* points = nullptr;
    int count = 0;
    EXPECT_TRUE(kite::luaval_to_array_of_vec2(L, push("{}"), &points, &count));
    EXPECT_EQ(points, nullptr);
    EXPECT_EQ(count, 0);
    // The second entry fails the whole table; what was allocated is freed (checked by ASan).
    EXPECT_FALSE(kite::luaval_to_array_of_vec2(L, push("{{x = 1}, 5, {y = 2}}"), &points, &count));
    EXPECT_EQ(points, nullptr);
    EXPECT_FALSE(kite::luaval_to_array_of_vec2(L, push("5"), &points, &count));

    ASSERT_TRUE(
        kite::luaval_to_array_of_vec2(L, push("{{x = 1}, {x = 2, y = 3}}"), &points, &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[0], kite::Vec2(1, 0));
    EXPECT_EQ(points[1], kite::Vec2(2, 3));
    kite::vec2_array_to_luaval(L, points, count);
    // The points were copied into Lua tables by the writer, so the array can go before they are
    // read back.
    delete[] points;
    kite::Vec2* back = nullptr;
    ASSERT_TRUE(kite::luaval_to_array_of_vec2(L, lua_gettop(L), &back, &count));
    EXPECT_EQ(back[1], kite::Vec2(2, 3));
    delete[] back;
}

// Entries of other types are skipped and not read as 0, so the later ones move up: the 4 is Lua's
// fifth entry but lands at index 3, behind the 9 that was already there.
TEST_F(LuaConversionsTest, NumberArraysSkipEntriesOfOtherTypes)
{
    std::vector<int> ints = {9};
    EXPECT_TRUE(kite::luaval_to_std_vector_int(L, push("{1, 'x', -2.7, true, 4}"), &ints));
    EXPECT_EQ(ints, (std::vector<int>{9, 1, -2, 4}));
    std::vector<float> floats;
    EXPECT_TRUE(kite::luaval_to_std_vector_float(L, push("{0.5, {}, 2}"), &floats));
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_FALSE(kite::luaval_to_std_vector_int(L, push("1"), &ints));
    EXPECT_FALSE(kite::luaval_to_std_vector_float(L, lua_gettop(L) + 1, &floats));
}

// Lua numbers are doubles here, which hold every whole number up to 2^53 exactly, so both signs of
// that bound must come through unchanged. Beyond the range of long the result is clamped, and 0/0
// gives 0.
TEST_F(LuaConversionsTest, LongsReadWholeNumbersExactlyAndSaturate)
{
    long value = 0;
    EXPECT_TRUE(kite::luaval_to_long(L, push("2^53"), &value));
    EXPECT_EQ(value, 9007199254740992L);
    EXPECT_TRUE(kite::luaval_to_long(L, push("-2^53"), &value));
    EXPECT_EQ(value, -9007199254740992L);
    EXPECT_TRUE(kite::luaval_to_long(L, push("-7.9"), &value));
    EXPECT_EQ(value, -7);
    EXPECT_TRUE(kite::luaval_to_long(L, push("1e300"), &value));
    EXPECT_EQ(value, LONG_MAX);
    EXPECT_TRUE(kite::luaval_to_long(L, push("0/0"), &value));
    EXPECT_EQ(value, 0);

    // Starts at 1, so that the 0 read from -5 must really have been written.
    unsigned long unsignedValue = 1;
    EXPECT_TRUE(kite::luaval_to_ulong(L, push("-5"), &unsignedValue));
    EXPECT_EQ(unsignedValue, 0UL);
    EXPECT_TRUE(kite::luaval_to_ulong(L, push("1e30"), &unsignedValue));
    EXPECT_EQ(unsignedValue, ULONG_MAX);
    EXPECT_TRUE(kite::luaval_to_ulong(L, push("'42.9'"), &unsignedValue));
    EXPECT_EQ(unsignedValue, 42UL);
    EXPECT_FALSE(kite::luaval_to_ulong(L, push("{}"), &unsignedValue));
}

TEST_F(LuaConversionsTest, GLRecordsAndQuaternionsArePushedAsTables)
{
    kite::uniform_to_luaval(L, kite::Uniform{3, 1, 0x1406, "u_time"});
    kite::vertexattrib_to_luaval(L, kite::VertexAttrib{2, 4, 0x1401, "a_color"});
    kite::quaternion_to_luaval(L, kite::Quaternion(1, 2, 3, 4));
    // lua_setglobal pops the top value, so the names are given in the reverse order of the pushes:
    // the quaternion first, the uniform last.
    lua_setglobal(L, "q");
    lua_setglobal(L, "a");
    lua_setglobal(L, "u");
    ASSERT_EQ(luaL_dostring(L, "return table.concat({u.location, u.size, u.type, u.name, a.index, "
                               "a.size, a.type, a.name, q.x, q.y, q.z, q.w}, ' ')"),
              0);
    // The types appear in decimal: 0x1406 is 5126 and 0x1401 is 5121.
    EXPECT_STREQ(lua_tostring(L, -1), "3 1 5126 u_time 2 4 5121 a_color 1 2 3 4");
}

namespace {

// Runs a Lua check on the value on top of the stack (bound to `v`), popping it.
bool luaHolds(lua_State* L, const std::string& condition)
{
    // Takes the value off the stack for good, so a caller who still needs it must push a copy
    // first. The check's own result is popped too, which leaves the stack one lower than before
    // the call.
    lua_setglobal(L, "v");
    const std::string chunk = "return " + condition;
    EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
    const bool holds = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return holds;
}

TEST_F(LuaConversionsTest, ValueWritersLeaveOutNoneAndByteAndKeyIntMapsByText)
{
    // The empty value and the byte are left out without a gap, so "a" moves from the fourth place
    // to v[2].
    kite::valuevector_to_luaval(L, {kite::Value(1), kite::Value(),
                                    kite::Value(static_cast<unsigned char>(2)), kite::Value("a")});
    EXPECT_TRUE(luaHolds(L, "#v == 2 and v[1] == 1 and v[2] == 'a'"));

    kite::ValueMap map{{"n", kite::Value(2.5)}, {"none", kite::Value()}, {"b", kite::Value(true)}};
    map["inner"] = kite::Value(kite::ValueVector{kite::Value("x")});
    kite::valuemap_to_luaval(L, map);
    EXPECT_TRUE(luaHolds(L, "v.n == 2.5 and v.b == true and v.none == nil and v.inner[1] == 'x'"));

    // Alone, a value with nothing to push still gives the caller one result.
    for (const kite::Value& nothing : {kite::Value(), kite::Value(static_cast<unsigned char>(1))})
    {
        kite::value_to_luaval(L, nothing);
        EXPECT_EQ(lua_gettop(L), 1);
        EXPECT_TRUE(luaHolds(L, "v == nil"));
    }

    kite::valuemapintkey_to_luaval(L, {{5, kite::Value("five")}, {-3, kite::Value(1)}});
    const int written = lua_gettop(L);
    // luaHolds pops what it checks, so it gets a copy and the table stays at `written` for the
    // reader below.
    lua_pushvalue(L, written);
    // Integer keys are written as text: a script finds the entry under '5' and gets nil for the
    // number 5.
    EXPECT_TRUE(luaHolds(L, "v['5'] == 'five' and v['-3'] == 1 and v[5] == nil"));
    kite::ValueMapIntKey readBack;
    ASSERT_TRUE(kite::luaval_to_valuemapintkey(L, written, &readBack));
    EXPECT_EQ(readBack[5].asString(), "five");
    EXPECT_EQ(readBack[-3].asInt(), 1);
    lua_settop(L, 0);

    // Number keys and text keys give the same integer; text without digits gives 0.
    kite::ValueMapIntKey numberKeys;
    // Text keys are read up to the first character that does not fit: ' 7x' skips its space, takes
    // the 7 and stops at the x.
    ASSERT_TRUE(kite::luaval_to_valuemapintkey(L, push("{[5] = 'a', [' 7x'] = 'b', x = 'c'}"),
                                               &numberKeys));
    EXPECT_EQ(numberKeys[5].asString(), "a");
    EXPECT_EQ(numberKeys[7].asString(), "b");
    EXPECT_EQ(numberKeys[0].asString(), "c");
    EXPECT_FALSE(kite::luaval_to_valuemapintkey(L, push("'t'"), &numberKeys));
    EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(LuaConversionsTest, VariadicArgumentsKeepTheirValuesAndSkipTheRest)
{
    // Position 1 stands for the object the call is made on.
    luaL_dostring(L, "return 'self', 2, 'x', true, nil, print");
    const int top = lua_gettop(L);
    kite::ValueVector values;
    // There are six values on the stack, so the count passed is 5 and positions 2 to 6 are read.
    // nil and print are skipped, which leaves three values. A count of 0 is refused below.
    ASSERT_TRUE(kite::luavals_variadic_to_valuevector(L, top - 1, &values));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].asInt(), 2);
    EXPECT_EQ(values[1].asString(), "x");
    EXPECT_TRUE(values[2].asBool());
    EXPECT_FALSE(kite::luavals_variadic_to_valuevector(L, 0, &values));
    EXPECT_EQ(lua_gettop(L), top);
}

// A map holding a map, `depth` levels in all, with a leaf at the bottom.
kite::ValueMap nestedMap(int depth)
{
    // The innermost map counts as the first level, so the loop wraps it depth - 1 times:
    // nestedMap(2) is a map whose "n" holds the leaf map.
    kite::ValueMap map{{"leaf", kite::Value(1)}};
    for (int level = 1; level < depth; ++level)
        map = kite::ValueMap{{"n", kite::Value(map)}};
    return map;
}

TEST_F(LuaConversionsTest, WritersPushNoDeeperThanTheBoundAndSayWhatTheyLeftOut)
{
    // Counts the tables along the "n" keys. The leaf map has no "n" but is counted before the walk
    // ends, so nestedMap(300) gives 300.
    const char* depthOf = "(function() local d, t = 0, v; while type(t) == 'table' do d = d + 1;"
                          " t = t.n end; return d end)()";
    {
        // This capture has a scope of its own, so it ends before the next one begins and the two
        // logs stay apart.
        kite::test::LogCapture log;
        kite::valuemap_to_luaval(L, nestedMap(300));
        EXPECT_TRUE(luaHolds(L, std::string(depthOf) + " == 300"));
        EXPECT_EQ(log.text(), "");
    }
    kite::test::LogCapture log;
    kite::valuemap_to_luaval(L, nestedMap(600));
    EXPECT_EQ(lua_gettop(L), 1);
    // The outer 512 levels are pushed and the inner 600 - 512 = 88 are left out. The call still
    // gives its one table instead of failing.
    EXPECT_TRUE(luaHolds(L, std::string(depthOf) + " == 512"));
    const std::string logged = log.text();
    const std::string line = "nested deeper than 512 levels";
    ASSERT_NE(logged.find(line), std::string::npos);
    // Searches again from just behind the start of the first match: the message may come only once
    // for the whole write.
    EXPECT_EQ(logged.find(line, logged.find(line) + 1), std::string::npos);
}

} // namespace
