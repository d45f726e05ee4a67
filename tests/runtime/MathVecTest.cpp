/*
 * Checks vectors of two, three and four floats: their memory layout at compile time, then their
 * arithmetic. The stress is on edge cases such as zero vectors, parallel lines and a destination
 * that is also an input. Some operations change the object in place, others return a copy or write
 * through a pointer; for normalising and the cross product both forms are tested.
 */
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace kite {
namespace {

// The matrix kernels and GL read arrays of these as plain floats.
static_assert(sizeof(Vec2) == 2 * sizeof(float) && std::is_trivially_copyable<Vec2>::value, "");
// An extra member or a first virtual function would change the size and stop the build here.
static_assert(sizeof(Vec3) == 3 * sizeof(float) && std::is_trivially_copyable<Vec3>::value, "");
static_assert(sizeof(Vec4) == 4 * sizeof(float) && std::is_trivially_copyable<Vec4>::value, "");

TEST(Vec2Test, NormalizeLeavesZeroAndUnitVectorsAndScalesOthers)
{
    struct Case
    {
        Vec2 input;
        Vec2 expected;
    };
    const Case cases[] =
        {
            {Vec2(0, 0), Vec2(0, 0)},           {Vec2(3, 4), Vec2(0.6f, 0.8f)},
            {Vec2(1, 0), Vec2(1, 0)},           {Vec2(0, -5), Vec2(0, -1)},
            {Vec2(1e-38f, 0), Vec2(1e-38f, 0)}, // shorter than the tolerance
        };
    for (const Case& c : cases)
    {
        Vec2 v = c.input;
        v.normalize();
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.input.x << "," << c.input.y;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.input.x << "," << c.input.y;
        // The copying form must agree with the in-place one, also for vectors that are left as
        // they are.
        const Vec2 copy = c.input.getNormalized();
        EXPECT_EQ(copy, v);
    }
}

TEST(Vec2Test, EqualsIsStrictlyWithinFltEpsilon)
{
    EXPECT_TRUE(Vec2(0, 0).equals(Vec2(1e-7f, 0)));
    EXPECT_FALSE(Vec2(0, 0).equals(Vec2(2e-7f, 0)));
    EXPECT_FALSE(Vec2(0, 0).equals(Vec2(0, 2e-7f)));
}

TEST(Vec2Test, NegateFlipsZeroToNegativeZero)
{
    Vec2 v(0.0f, 2.0f);
    v.negate();
    // 0.0f and -0.0f compare equal, so only the sign bit can show the difference.
    EXPECT_TRUE(std::signbit(v.x));
    EXPECT_EQ(v.y, -2.0f);
}

TEST(Vec2Test, RotateByAngleAboutPivot)
{
    const float halfPi = static_cast<float>(M_PI / 2);
    const Vec2 r = Vec2(1, 0).rotateByAngle(Vec2::ZERO, halfPi);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);

    // Relative to the pivot the point is (1, 0). A quarter turn makes that (0, 1), and adding the
    // pivot back gives (1, 2).
    const Vec2 aboutPivot = Vec2(2, 1).rotateByAngle(Vec2(1, 1), halfPi);
    EXPECT_NEAR(aboutPivot.x, 1.0f, 1e-6f);
    EXPECT_NEAR(aboutPivot.y, 2.0f, 1e-6f);
}

TEST(Vec2Test, IsLineIntersect)
{
    float s = -7.0f;
    float t = -7.0f;
    EXPECT_TRUE(Vec2::isLineIntersect(Vec2(0, 0), Vec2(2, 2), Vec2(0, 2), Vec2(2, 0), &s, &t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);

    // Parallel lines and undefined lines fail without touching the outputs.
    s = t = -7.0f;
    EXPECT_FALSE(Vec2::isLineIntersect(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1), &s, &t));
    EXPECT_FALSE(Vec2::isLineIntersect(Vec2(1, 1), Vec2(1, 1), Vec2(0, 1), Vec2(1, 0), &s, &t));
    EXPECT_FALSE(Vec2::isLineIntersect(Vec2(0, 0), Vec2(1, 0), Vec2(3, 3), Vec2(3, 3), &s, &t));
    EXPECT_EQ(s, -7.0f);
    EXPECT_EQ(t, -7.0f);

    // Infinite lines: parameters outside [0, 1] are reported, and the outputs are optional.
    EXPECT_TRUE(
        Vec2::isLineIntersect(Vec2(0, 0), Vec2(1, 0), Vec2(3, -1), Vec2(3, 1), &s, nullptr));
    // The lines meet at (3, 0), three lengths along the first one. A caller interested in segments
    // has to check the range of both parameters itself.
    EXPECT_FLOAT_EQ(s, 3.0f);
    EXPECT_TRUE(Vec2::isLineIntersect(Vec2(0, 0), Vec2(1, 0), Vec2(3, -1), Vec2(3, 1)));
}

TEST(Vec3Test, CrossInBothFormsAndWithAliasedDestination)
{
    Vec3 a(1, 0, 0);
    a.cross(Vec3(0, 1, 0));
    EXPECT_EQ(a, Vec3(0, 0, 1));

    Vec3 b(1, 0, 0);
    Vec3::cross(b, Vec3(0, 1, 0), &b);
    EXPECT_EQ(b, Vec3(0, 0, 1));

    // Every input is read before the destination is written.
    Vec3 c(2, 3, 4);
    Vec3::cross(Vec3(5, 6, 7), c, &c);
    // The y and z components still need the old c.x, so storing x early would spoil them.
    EXPECT_EQ(c, Vec3(6 * 4 - 7 * 3, 7 * 2 - 5 * 4, 5 * 3 - 6 * 2));
}

TEST(Vec3Test, LengthsDistanceAndNormalize)
{
    const Vec3 v(2, 3, 6);
    EXPECT_FLOAT_EQ(v.length(), 7.0f);
    EXPECT_FLOAT_EQ(v.lengthSquared(), 49.0f);
    // The difference is (2, 3, 6) again, whose length is sqrt(4 + 9 + 36) = 7.
    EXPECT_FLOAT_EQ(Vec3(1, 1, 1).distance(Vec3(3, 4, 7)), 7.0f);
    EXPECT_FLOAT_EQ(Vec3::dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0f);

    Vec3 n = v;
    n.normalize();
    EXPECT_FLOAT_EQ(n.x, 2.0f / 7);
    EXPECT_FLOAT_EQ(n.z, 6.0f / 7);

    Vec3 zero;
    zero.normalize();
    // A zero vector stays zero instead of turning into NaN through a division by its length.
    EXPECT_EQ(zero, Vec3::ZERO);

    Vec3 diff;
    Vec3::subtract(Vec3(5, 5, 5), Vec3(1, 2, 3), &diff);
    EXPECT_EQ(diff, Vec3(4, 3, 2));
}

TEST(Vec4Test, ClampRaisesToMinThenLowersToMax)
{
    Vec4 v(5, -5, 0, 2);
    v.clamp(Vec4(0, 0, 0, 0), Vec4(1, 1, 1, 1));
    EXPECT_EQ(v, Vec4(1, 0, 0, 1));

    // Where min is above max, max wins.
    Vec4 crossed(0, 0, 0, 0);
    // Each 0 is first raised to 5 and then lowered to 1; the reverse order would end at 5.
    crossed.clamp(Vec4(5, 5, 5, 5), Vec4(1, 1, 1, 1));
    EXPECT_EQ(crossed, Vec4(1, 1, 1, 1));
}

} // namespace
} // namespace kite
