#include "kite/runtime/Director.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite {
namespace {

// The global names of older scripts: the matrix functions, on the Director's model-view stack, and
// the value classes.
class DeprecatedGlobalsTest : public test::ManualBindingTest
{
protected:
    std::vector<float> top() const
    {
        const Mat4& matrix = director->getMatrix(MatrixStackType::MODELVIEW);
        return std::vector<float>(matrix.m, matrix.m + 16);
    }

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
    run("kmGLPushMatrix() kmGLLoadMatrix({5, 2})");
    EXPECT_EQ(top(), identityWith({{0, 5}, {1, 2}}));
    run("local t = {} for i = 1, 16 do t[i] = i end kmGLLoadMatrix(t)");
    EXPECT_EQ(top()[15], 16.0f);
    // Beyond the sixteenth the numbers are not read.
    run("local t = {} for i = 1, 20 do t[i] = 20 + i end kmGLLoadMatrix(t)");
    EXPECT_EQ(top()[0], 21.0f);
    EXPECT_EQ(top()[15], 36.0f);
    run("kmGLLoadMatrix({}) kmGLTranslatef(3, 4, 5)");
    EXPECT_EQ(top(), identityWith({{12, 3}, {13, 4}, {14, 5}}));
    run("kmGLPushMatrix() kmGLLoadMatrix({9}) kmGLPopMatrix()");
    EXPECT_EQ(top(), identityWith({{12, 3}, {13, 4}, {14, 5}}));
    run("kmGLPopMatrix()");

    run("kmGLPushMatrix() kmGLLoadMatrix({7})");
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
    expectResults({
        {"local p = KTPoint(3, 4) return p.x .. ' ' .. p.y", "3 4"},
        {"local p = KTPoint:new(3, 4) return p.x .. ' ' .. p.y", "3 4"},
        {"local p = KTPoint:new() return p.x .. ' ' .. p.y", "0 0"},
        {"local r = KTRect:new(0.1, 0, 1, 2) return string.format('%.17g', r.x) .. ' ' .. r.height",
         "0.10000000149011612 2"},
        {"local s = KTSize:new_local(5, 6) return s.width .. ' ' .. s.height", "5 6"},
        {"return type(KTSize())", "table"},
    });
    for (const char* call : {"KTPoint:new(3)", "KTRect.new(1, 2, 3, 4)", "KTSize:new('a', 2)"})
        EXPECT_NE(errorOf(call).find("error in function 'new'."), std::string::npos) << call;
}

} // namespace
} // namespace kite
