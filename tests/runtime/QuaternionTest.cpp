#include "kite/runtime/Mat4.h"
#include "kite/runtime/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite {
namespace {

void expectQuaternionNear(const Quaternion& actual, const Quaternion& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

TEST(QuaternionTest, IdentityAndAxisAngle)
{
    EXPECT_EQ(Quaternion(), Quaternion(0, 0, 0, 1));
    EXPECT_EQ(Quaternion::identity(), Quaternion(0, 0, 0, 1));
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).isZero());
    EXPECT_FALSE(Quaternion::identity().isZero());

    // The axis is normalised first.
    const float s = std::sin(0.5f);
    expectQuaternionNear(Quaternion(Vec3(0, 3, 0), 1.0f), Quaternion(0, s, 0, std::cos(0.5f)),
                         1e-6f);
}

TEST(QuaternionTest, HamiltonProduct)
{
    const Quaternion i(1, 0, 0, 0);
    const Quaternion j(0, 1, 0, 0);
    EXPECT_EQ(i * j, Quaternion(0, 0, 1, 0));
    EXPECT_EQ(j * i, Quaternion(0, 0, -1, 0));
    EXPECT_EQ(i * i, Quaternion(0, 0, 0, -1));

    // Composing two quarter turns about z is a half turn.
    const float quarter = static_cast<float>(M_PI / 2);
    Quaternion q(Vec3(0, 0, 1), quarter);
    q.multiply(Quaternion(Vec3(0, 0, 1), quarter));
    expectQuaternionNear(q, Quaternion(0, 0, 1, 0), 1e-6f);
}

TEST(QuaternionTest, InverseAndNormalize)
{
    Quaternion zero(0, 0, 0, 0);
    EXPECT_FALSE(zero.inverse());
    EXPECT_TRUE(zero.isZero());

    Quaternion unit(0, 0, 1, 0);
    EXPECT_TRUE(unit.inverse());
    EXPECT_EQ(unit, Quaternion(-0.0f, -0.0f, -1, 0)); // the conjugate

    Quaternion scaled(0, 0, 0, 2);
    EXPECT_TRUE(scaled.inverse());
    EXPECT_FLOAT_EQ(scaled.w, 0.5f);

    Quaternion n(0, 3, 0, 4);
    n.normalize();
    expectQuaternionNear(n, Quaternion(0, 0.6f, 0, 0.8f), 1e-6f);
    Quaternion tiny(0, 0, 0, 1e-7f);
    tiny.normalize();
    EXPECT_EQ(tiny, Quaternion(0, 0, 0, 1e-7f));
}

TEST(QuaternionTest, LerpAndSlerp)
{
    const Quaternion q1(0, 0, 0, 1);
    const Quaternion q2(0, 0, 1, 0);

    Quaternion r;
    Quaternion::lerp(q1, q2, 0.5f, &r);
    EXPECT_EQ(r, Quaternion(0, 0, 0.5f, 0.5f)); // not normalised

    Quaternion::slerp(q1, q2, 0.5f, &r);
    expectQuaternionNear(r, Quaternion(0, 0, 0.7071f, 0.7071f), 1e-4f);

    // The ends are exact.
    Quaternion::slerp(q1, q2, 0.0f, &r);
    EXPECT_EQ(r, q1);
    Quaternion::slerp(q1, q2, 1.0f, &r);
    EXPECT_EQ(r, q2);
    Quaternion::lerp(q1, q2, 1.0f, &r);
    EXPECT_EQ(r, q2);

    // A quarter of the way along a half turn about z is an eighth turn, and the result has unit length.
    Quaternion::slerp(q1, q2, 0.25f, &r);
    const float eighth = static_cast<float>(M_PI / 8);
    expectQuaternionNear(r, Quaternion(0, 0, std::sin(eighth), std::cos(eighth)), 2e-3f);
    EXPECT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w, 1.0f, 1e-3f);

    // Across hemispheres the blend starts from -q1, the same rotation as q1, so it takes the short way
    // round: halfway to a quarter turn written with a negative w is an eighth turn.
    const Quaternion quarterNegated(0, 0, -0.7071068f, -0.7071068f);
    Quaternion::slerp(q1, quarterNegated, 0.5f, &r);
    expectQuaternionNear(r, Quaternion(0, 0, -std::sin(eighth), -std::cos(eighth)), 2e-3f);
}

TEST(QuaternionTest, FromRotationMatrix)
{
    Mat4 m;
    Mat4::createRotation(Vec3(1, 0, 0), static_cast<float>(M_PI / 2), &m);
    Quaternion q;
    Quaternion::createFromRotationMatrix(m, &q);
    const float h = std::sqrt(0.5f);
    expectQuaternionNear(q, Quaternion(h, 0, 0, h), 1e-6f);
}

} // namespace
} // namespace kite
