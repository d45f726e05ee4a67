/*
 * Checks the global functions and classes that older scripts rely on: kmGL calls, KTPoint, KTRect
 * and KTSize, KTArray and KTString. The matrix tests run a Lua call and then read the top of the
 * Director's model-view stack from C++. The array and string tests work on engine objects, so
 * reference counts and the end of a frame decide how long those stay usable.
 */
#include "kite/frame/Director.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

// The global names of older scripts: the matrix functions, on the Director's model-view stack, and
// the value classes.
class DeprecatedGlobalsTest : public test::ManualBindingTest
{
protected:
    // Returns a copy of the sixteen numbers, so a result kept from before a call does not change
    // with the stack.
    std::vector<float> top() const
    {
        const Mat4& matrix = director->getMatrix(MatrixStackType::MODELVIEW);
        return std::vector<float>(matrix.m, matrix.m + 16);
    }

    // Builds an expected matrix from the identity and a few changed places, with indices from 0 to
    // 15. For example {{0, 5}, {1, 2}} gives the identity with 5 in place 0 and 2 in place 1.
    static std::vector<float> identityWith(std::initializer_list<std::pair<int, float>> changes)
    {
        const Mat4 identity;
        std::vector<float> values(identity.m, identity.m + 16);
        for (const auto& [index, value] : changes)
            values[index] = value;
        return values;
    }
};

TEST_F(DeprecatedGlobalsTest, LoadTranslatePushAndPopTheModelViewTop)
{
    // The push here and the pop further down keep these loads away from the matrix that was on top
    // before the test.
    run("kmGLPushMatrix() kmGLLoadMatrix({5, 2})");
    // A short table fills the first places and leaves the rest as in the identity, so an empty
    // table loads the identity itself.
    EXPECT_EQ(top(), identityWith({{0, 5}, {1, 2}}));
    run("local t = {} for i = 1, 16 do t[i] = i end kmGLLoadMatrix(t)");
    // Lua counts from 1 and the matrix from 0, so the sixteenth entry lands at index 15.
    EXPECT_EQ(top()[15], 16.0f);
    // Beyond the sixteenth the numbers are not read.
    run("local t = {} for i = 1, 20 do t[i] = 20 + i end kmGLLoadMatrix(t)");
    // The entries are 20 + i: the first is 21, the sixteenth is 36, and 37 to 40 are dropped.
    EXPECT_EQ(top()[0], 21.0f);
    EXPECT_EQ(top()[15], 36.0f);
    run("kmGLLoadMatrix({}) kmGLTranslatef(3, 4, 5)");
    // The matrix is stored column by column, so a translation sits in places 12, 13 and 14.
    EXPECT_EQ(top(), identityWith({{12, 3}, {13, 4}, {14, 5}}));
    run("kmGLPushMatrix() kmGLLoadMatrix({9}) kmGLPopMatrix()");
    // The load of 9 happened on the pushed copy, so the pop brings the translated matrix back.
    EXPECT_EQ(top(), identityWith({{12, 3}, {13, 4}, {14, 5}}));
    run("kmGLPopMatrix()");

    run("kmGLPushMatrix() kmGLLoadMatrix({7})");
    // Each refused call must leave the top as it was. For {1, 'x'} this means that the valid first
    // number may not be written before the bad second one is found.
    const std::vector<float> before = top();
    for (const char* call :
         {"kmGLLoadMatrix({1, 'x'})", "kmGLLoadMatrix(3)", "kmGLLoadMatrix({1}, 2)",
          "kmGLTranslatef(1, 2)", "kmGLTranslatef(1, 2, 'z')", "kmGLPushMatrix(1)"})
    {
        const std::string error = errorOf(call);
        EXPECT_NE(error.find("error in function 'kmGL"), std::string::npos)
            << call << ": " << error;
        EXPECT_EQ(top(), before) << call;
    }
    run("kmGLPopMatrix()");
}

TEST_F(DeprecatedGlobalsTest, ValueClassesMakePlainTables)
{
    // The three ways of making a value give the same kind of table, and missing arguments become
    // 0. Rect numbers pass through a float, which is why 0.1 reads back as 0.10000000149011612.
    expectResults({
        {"local p = KTPoint(3, 4) return p.x .. ' ' .. p.y", "3 4"},
        {"local p = KTPoint:new(3, 4) return p.x .. ' ' .. p.y", "3 4"},
        {"local p = KTPoint:new() return p.x .. ' ' .. p.y", "0 0"},
        {"local r = KTRect:new(0.1, 0, 1, 2) return string.format('%.17g', r.x) .. ' ' .. r.height",
         "0.10000000149011612 2"},
        {"local s = KTSize:new_local(5, 6) return s.width .. ' ' .. s.height", "5 6"},
        {"return type(KTSize())", "table"},
    });
    // In the KTRect case the dot call puts the number 1 where the class belongs, so the call is
    // refused although it passes four numbers.
    for (const char* call : {"KTPoint:new(3)", "KTRect.new(1, 2, 3, 4)", "KTSize:new('a', 2)"})
        EXPECT_NE(errorOf(call).find("error in function 'new'."), std::string::npos) << call;
}

TEST_F(DeprecatedGlobalsTest, ArraysHoldEngineObjectsAndRefuseBadIndicesAndNil)
{
    run("a = KTArray:create() n1 = kt.Node:create() n2 = kt.Sprite:create() "
        "a:addObject(n1) a:addObject(n2)");
    // An index that is not found comes back as the largest unsigned 32-bit number, 4294967295, not
    // as -1 or nil. An empty array answers nil for its last or random object.
    const std::pair<const char*, const char*> cases[] = {
        {"return a:count()", "2"},
        {"return tolua.type(a:objectAtIndex(1))", "kt.Sprite"},
        {"return a:indexOfObject(kt.Node:create())", "4294967295"},
        {"return a:containsObject(n1)", "true"},
        {"return KTArray:create():lastObject()", "nil"},
        {"return KTArray:create():randomObject()", "nil"},
        {"return KTArray:createWithArray(a):isEqualToArray(a)", "true"},
        {"return a.retain == nil", "true"},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(eval(code), expected) << code;

    // A removed object is released by the array.
    EXPECT_EQ(eval("local before = n1:getReferenceCount() a:removeObject(n1) "
                   "return before - n1:getReferenceCount()"),
              "1");
    // Only n2 is left after the removal above, so index 5 and position 3 both lie outside the
    // array.
    const std::pair<const char*, const char*> refused[] = {
        {"a:objectAtIndex(5)", "error in function 'objectAtIndex'."},
        {"a:addObject(nil)", "error in function 'addObject'."},
        {"a:insertObject(n1, 3)", "error in function 'insertObject'."},
        {"KTArray:createWithObject(nil)", "error in function 'createWithObject'."},
    };
    for (const auto& [call, expected] : refused)
        EXPECT_NE(errorOf(call).find(expected), std::string::npos) << call << ": " << errorOf(call);
    // None of the refused calls may have changed the array.
    EXPECT_EQ(eval("return a:count()"), "1");
}

TEST_F(DeprecatedGlobalsTest, AnArrayFreedAtTheEndOfItsFrameIsNoLongerUsable)
{
    // The Lua global does not keep the array alive. Once the frame has ended, the variable still
    // holds a value, but a method call on it is refused.
    run("old = KTArray:create()");
    stepFrames(1);
    EXPECT_NE(errorOf("old:count()").find("invalid 'self' in function 'count'"), std::string::npos);
}

TEST_F(DeprecatedGlobalsTest, StringsConvertCompareAndCopy)
{
    // 'no' counts as true and 'false' as false. A data length of 10 for 'abc' is cut to the 3
    // characters there are, while 2 gives 'ab'. Comparing with nil or with an object of another
    // class answers false and raises nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"return KTString:create('false'):boolValue()", "false"},
        {"return KTString:create('no'):boolValue()", "true"},
        {"return KTString:create('42'):intValue()", "42"},
        {"return KTString:createWithData('abc', 10):getCString()", "abc"},
        {"return KTString:createWithData('abc', 2):getCString()", "ab"},
        {"return KTString:create('a'):isEqual(KTString:create('a'))", "true"},
        {"return KTString:create('a'):isEqual(kt.Node:create())", "false"},
        {"return KTString:create('a'):isEqual(nil)", "false"},
        {"return KTString:create('b'):compare('a') > 0", "true"},
        {"return type(KTString:create('a').retain)", "function"},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(eval(code), expected) << code;
}

} // namespace
} // namespace kite
