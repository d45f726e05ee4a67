/*
 * Checks the global matrix and vector helpers that scripts call on plain Lua tables, comparing
 * what each small chunk returns, as text, with an expected string. A matrix is a flat list of
 * sixteen numbers whose translation starts at entry 13; a vector is a table with named fields.
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

using MathGlobalsTest = test::ManualBindingTest;

TEST_F(MathGlobalsTest, MatrixAndVectorHelpersWorkOnTables)
{
    run(R"(
        identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}
        function joined(t) return table.concat(t, ' ') end
    )");
    // Calls with too few arguments or a matrix of fifteen numbers give back no value, which
    // select('#', ...) counts as 0. The product keeps the translation at 10, where scale times
    // move would make it 20.
    expectResults({
        {"return joined(mat4_getInversed(identity)) == joined(identity)", "true"},
        {"return select('#', mat4_getInversed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
         "15}))",
         "0"},
        {"local move = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1} "
         "local scale = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1} "
         "local m = mat4_multiply(move, scale) return m[13] .. m[1] .. m[6] .. m[11]",
         "10222"},
        {"local c = vec3_cross({x = 1}, {y = 1}) return c.x .. c.y .. c.z", "001"},
        {"return select('#', vec3_cross({x = 1}))", "0"},
        {"local d = mat4_decompose(identity, nil, {}, nil) "
         "local r = d.rotation return tostring(d.scale) .. tostring(d.translation) .. r.x .. r.y "
         ".. "
         "r.z .. r.w",
         "nilnil0001"},
        {"return select('#', mat4_decompose(identity, nil, nil, nil))", "0"},
        {"local v = mat4_transformVector(identity, 1, 2, 3, 1, {}) return v.x .. v.y .. v.z",
         "123"},
        {"local v = mat4_transformVector(identity, {x = 1, y = 2, z = 3, w = 4}, {}) "
         "return v.x .. v.y .. v.z .. v.w",
         "1234"},
        {"return select('#', mat4_transformVector(identity, 1, 2))", "0"},
    });
}

} // namespace
} // namespace kite
