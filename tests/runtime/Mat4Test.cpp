/*
 * Exercises the 4x4 matrix: its element layout, products, inversion, projections, view matrices,
 * decomposition, and how points and directions pass through it. Expected values are worked by
 * hand, computed by a plain triple loop, or found by undoing the operation. Many operations write
 * through an output pointer, which may be one of the inputs of a product. A failed inversion or a
 * rejected projection must leave the matrix as it was.
 */
#include "kite/runtime/Mat4.h"
#include "kite/runtime/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite {
namespace {

// The product uses fused multiply-adds where the processor has them: compare with a tolerance.
constexpr float TOLERANCE = 1e-5f;

void expectMatrixNear(const Mat4& actual, const Mat4& expected, float tolerance = TOLERANCE)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

// A well-conditioned matrix with rotation, scale, translation and a projective row.
Mat4 sampleMatrix()
{
    // The arguments come row by row: the last of each of the first three rows, 3, -2 and 5, form
    // the translation, and the final four are the projective row.
    return Mat4(2, 1, 0, 3, 0, 3, 1, -2, 1, 0, 4, 5, 0.5f, 0, 0.25f, 1);
}

TEST(Mat4Test, RowByRowConstructorStoresColumnMajor)
{
    const Mat4 m = sampleMatrix();
    EXPECT_EQ(m.m[1], 0.0f); // row 2, column 1
    EXPECT_EQ(m.m[4], 1.0f); // row 1, column 2
    EXPECT_EQ(m.m[12], 3.0f); // translation x
    EXPECT_EQ(m.m[13], -2.0f);
    EXPECT_EQ(m.m[3], 0.5f);
    EXPECT_EQ(Mat4(), Mat4::IDENTITY);
}

TEST(Mat4Test, MultiplyAppliesTheRightOperandFirstAndAllowsAliasing)
{
    Mat4 translation;
    Mat4::createTranslation(10, 0, 0, &translation);
    Mat4 scale;
    Mat4::createScale(2, 2, 2, &scale);

    // translation x scale scales first: the origin only moves by the translation.
    Vec3 p;
    (translation * scale).transformPoint(Vec3(1, 0, 0), &p);
    // Here x = 1 doubles to 2 and then moves by 10 to 12. In the other order it moves first: (1 +
    // 10) * 2 = 22.
    EXPECT_NEAR(p.x, 12.0f, TOLERANCE);
    (scale * translation).transformPoint(Vec3(1, 0, 0), &p);
    EXPECT_NEAR(p.x, 22.0f, TOLERANCE);

    const Mat4 a = sampleMatrix();
    const Mat4 b = sampleMatrix().getTransposed();
    Mat4 fresh;
    Mat4::multiply(a, b, &fresh);
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 4; ++r)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
            {
                // Element (r, c) is row r of a times column c of b. In column-major storage a
                // row's elements lie four apart, while a column's are adjacent.
                sum += a.m[4 * k + r] * b.m[4 * c + k];
            }
            EXPECT_NEAR(fresh.m[4 * c + r], sum, TOLERANCE);
        }
    }

    // The output is now also an input. Storing elements before all inputs were read would spoil
    // the later sums, so the result must match the separate output with zero tolerance.
    Mat4 aliasFirst = a;
    Mat4::multiply(aliasFirst, b, &aliasFirst);
    expectMatrixNear(aliasFirst, fresh, 0.0f);
    Mat4 aliasSecond = b;
    Mat4::multiply(a, aliasSecond, &aliasSecond);
    expectMatrixNear(aliasSecond, fresh, 0.0f);
}

TEST(Mat4Test, InverseOfInvertibleMatrices)
{
    Mat4 translation;
    Mat4::createTranslation(1, 2, 3, &translation);
    ASSERT_TRUE(translation.inverse());
    Mat4 expected;
    Mat4::createTranslation(-1, -2, -3, &expected);
    expectMatrixNear(translation, expected);

    const Mat4 m = sampleMatrix();
    EXPECT_NEAR(m.determinant(), -4.25f, TOLERANCE); // worked out by cofactor expansion
    // Tested from both sides because the matrix product depends on the order of its operands.
    expectMatrixNear(m * m.getInversed(), Mat4::IDENTITY);
    expectMatrixNear(m.getInversed() * m, Mat4::IDENTITY);
}

TEST(Mat4Test, SingularMatrixIsLeftUnchanged)
{
    Mat4 zeroColumn = sampleMatrix();
    // Elements 4 to 7 are the whole second column. A zero column makes the determinant 0, so no
    // inverse exists.
    zeroColumn.m[4] = zeroColumn.m[5] = zeroColumn.m[6] = zeroColumn.m[7] = 0;
    const Mat4 before = zeroColumn;
    EXPECT_FALSE(zeroColumn.inverse());
    EXPECT_EQ(zeroColumn, before);
    // getInversed has no way to report failure and returns an unchanged copy instead. A caller
    // that must know has to use inverse() and its result.
    EXPECT_EQ(before.getInversed(), before);
}

TEST(Mat4Test, PerspectiveMatchesWorkedExampleAndRejectsDegenerateFields)
{
    Mat4 p;
    Mat4::createPerspective(60, 1.5f, 1, 1000, &p);
    // Half of the 60 degree field is 30, and 1 / tan(30) = 1.732. The x scale divides that by the
    // aspect ratio: 1.732 / 1.5 = 1.1547.
    EXPECT_NEAR(p.m[5], 1.7320508f, 1e-6f);
    EXPECT_NEAR(p.m[0], 1.1547005f, 1e-6f);
    // With m[11] = -1 and m[15] = 0 the resulting w is -z, which is what makes distant points
    // shrink once divided by w.
    EXPECT_EQ(p.m[11], -1.0f);
    // With near 1 and far 1000 the depth terms are -(1000 + 1) / (1000 - 1) and -2 * 1000 * 1 /
    // (1000 - 1).
    EXPECT_NEAR(p.m[10], -1001.0f / 999.0f, 1e-6f);
    EXPECT_NEAR(p.m[14], -2000.0f / 999.0f, 1e-6f);
    EXPECT_EQ(p.m[15], 0.0f);

    // The half angles are 0, 90 and 180 degrees, where the tangent is zero or unbounded and no
    // usable scale exists. The output keeps its old contents, so a caller should not count on
    // getting an identity matrix.
    for (float field : {0.0f, 180.0f, 360.0f})
    {
        Mat4 untouched = sampleMatrix();
        Mat4::createPerspective(field, 1.5f, 1, 1000, &untouched);
        EXPECT_EQ(untouched, sampleMatrix()) << field;
    }
}

TEST(Mat4Test, OrthographicOffCenterForTheDesignResolution)
{
    Mat4 o;
    Mat4::createOrthographicOffCenter(0, 960, 0, 640, -1024, 1024, &o);
    // Clip space is 2 units wide, so 960 units scale by 2 / 960. The depth range of 2048 gives 2 /
    // 2048 = 1 / 1024, with the sign turned because the view looks down negative z.
    EXPECT_FLOAT_EQ(o.m[0], 2.0f / 960);
    EXPECT_FLOAT_EQ(o.m[5], 2.0f / 640);
    EXPECT_FLOAT_EQ(o.m[10], -1.0f / 1024);
    // After scaling, x and y start at 0, so a shift of -1 puts the lower corner at (-1, -1).
    EXPECT_FLOAT_EQ(o.m[12], -1.0f);
    EXPECT_FLOAT_EQ(o.m[13], -1.0f);
    EXPECT_FLOAT_EQ(o.m[14], 0.0f);
    EXPECT_FLOAT_EQ(o.m[15], 1.0f);

    // The design rectangle's far corner lands on the far corner of clip space.
    Vec3 corner;
    o.transformPoint(Vec3(960, 640, 0), &corner);
    EXPECT_NEAR(corner.x, 1.0f, TOLERANCE);
    EXPECT_NEAR(corner.y, 1.0f, TOLERANCE);
}

TEST(Mat4Test, DecomposeScaleRotationAndTranslation)
{
    Mat4 m;
    Mat4::createTranslation(7, 8, 9, &m);
    // The scale is applied before the translation already in the matrix, so (7, 8, 9) comes back
    // unscaled below.
    m.scale(Vec3(2, 3, -4));

    Vec3 scale;
    // Starting from something other than the identity shows that decompose really writes the
    // rotation.
    Quaternion rotation(1, 2, 3, 4);
    Vec3 translation;
    ASSERT_TRUE(m.decompose(&scale, &rotation, &translation));
    EXPECT_NEAR(scale.x, 2.0f, TOLERANCE);
    EXPECT_NEAR(scale.y, 3.0f, TOLERANCE);
    EXPECT_NEAR(scale.z, -4.0f, TOLERANCE); // a negative determinant shows in the z scale
    EXPECT_NEAR(rotation.x, 0.0f, TOLERANCE);
    EXPECT_NEAR(rotation.y, 0.0f, TOLERANCE);
    EXPECT_NEAR(rotation.z, 0.0f, TOLERANCE);
    EXPECT_NEAR(rotation.w, 1.0f, TOLERANCE);
    EXPECT_EQ(translation, Vec3(7, 8, 9));

    // A rotation survives the round trip through matrix and decomposition, in every branch of the
    // trace test (small, x-, y- and z-dominant).
    const Quaternion rotations[] = {
        Quaternion(Vec3(1, 2, 3), 0.7f),
        Quaternion(Vec3(1, 0, 0), 3.1f),
        Quaternion(Vec3(0, 1, 0), 3.1f),
        Quaternion(Vec3(0, 0, 1), 3.1f),
    };
    for (const Quaternion& q : rotations)
    {
        Mat4 r;
        Mat4::createRotation(q, &r);
        Quaternion back;
        ASSERT_TRUE(r.getRotation(&back));
        // A quaternion and its negation describe the same rotation. A negative dot product means
        // the other of the two came back, so the signs are flipped before comparing.
        const float sign =
            back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(back.x * sign, q.x, 1e-5f);
        EXPECT_NEAR(back.y * sign, q.y, 1e-5f);
        EXPECT_NEAR(back.z * sign, q.z, 1e-5f);
        EXPECT_NEAR(back.w * sign, q.w, 1e-5f);
    }
}

TEST(Mat4Test, DecomposeOfZeroAxisFailsOnlyWhenRotationIsWanted)
{
    Mat4 flat;
    Mat4::createScale(2, 0, 1, &flat);
    Quaternion rotation;
    Vec3 scale;
    Vec3 translation;
    // The y axis has length 0 and cannot be normalised, so no rotation can be read from it. When
    // none is asked for, the scale (2, 0, 1) is still delivered.
    EXPECT_FALSE(flat.decompose(&scale, &rotation, &translation));
    EXPECT_TRUE(flat.decompose(&scale, nullptr, &translation));
    EXPECT_EQ(scale.y, 0.0f);
    EXPECT_TRUE(flat.decompose(nullptr, nullptr, nullptr));
}

TEST(Mat4Test, AxisRotationNormalisesItsAxis)
{
    const float halfPi = static_cast<float>(M_PI / 2);
    Mat4 longAxis;
    Mat4::createRotation(Vec3(0, 0, 2), halfPi, &longAxis);
    Mat4 unitAxis;
    Mat4::createRotation(Vec3(0, 0, 1), halfPi, &unitAxis);
    // The axis of length 2 must give the same matrix as the unit axis; used as it stands, its
    // length would distort the rotation.
    expectMatrixNear(longAxis, unitAxis, 1e-6f);

    Vec3 v(1, 0, 0);
    unitAxis.transformVector(&v);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);

    // The quaternion form gives the same matrix.
    Mat4 fromQuaternion;
    Mat4::createRotation(Quaternion(Vec3(0, 0, 1), halfPi), &fromQuaternion);
    expectMatrixNear(fromQuaternion, unitAxis, 1e-6f);
}

TEST(Mat4Test, TransformVectorIgnoresTranslationAndPointUsesIt)
{
    Mat4 m;
    Mat4::createTranslation(5, 6, 7, &m);
    m.scale(2, 2, 2);

    Vec3 direction;
    m.transformVector(Vec3(1, 1, 1), &direction);
    // A direction counts as having w = 0, which drops the translation and leaves 1 * 2. With w =
    // 1, as below, x becomes 1 * 2 + 5 = 7.
    EXPECT_EQ(direction, Vec3(2, 2, 2));

    Vec3 point;
    m.transformVector(1, 1, 1, 1, &point);
    EXPECT_EQ(point, Vec3(7, 8, 9));

    Vec4 homogeneous(1, 1, 1, 1);
    m.transformVector(&homogeneous);
    EXPECT_EQ(homogeneous, Vec4(7, 8, 9, 1));
    EXPECT_EQ(m * Vec4(1, 0, 0, 0), Vec4(2, 0, 0, 0));
}

TEST(Mat4Test, LookAtMovesTheEyeToTheOriginLookingDownNegativeZ)
{
    const Vec3 eye(0, 0, 10);
    Mat4 view;
    // The up vector has length 2, yet the view must be a pure translation, so its length may not
    // leak into the axes.
    Mat4::createLookAt(eye, Vec3(0, 0, 0), Vec3(0, 2, 0), &view);
    expectMatrixNear(view, [] {
        Mat4 expected;
        Mat4::createTranslation(0, 0, -10, &expected);
        return expected;
    }());

    Mat4 sideways;
    Mat4::createLookAt(10, 0, 0, 0, 0, 0, 0, 1, 0, &sideways);
    Vec3 target;
    sideways.transformPoint(Vec3(0, 0, 0), &target);
    EXPECT_NEAR(target.x, 0.0f, TOLERANCE);
    EXPECT_NEAR(target.y, 0.0f, TOLERANCE);
    // The target is 10 units ahead of the eye, and ahead means negative z in view space.
    EXPECT_NEAR(target.z, -10.0f, TOLERANCE);
}

TEST(Mat4Test, TransposeAndScalarKernel)
{
    Mat4 t = sampleMatrix();
    t.transpose();
    EXPECT_EQ(t.m[1], sampleMatrix().m[4]);
    // Transposing twice restores the matrix exactly, since elements only change places.
    EXPECT_EQ(t.getTransposed(), sampleMatrix());

    Mat4 doubled;
    MathUtil::multiplyMatrix(Mat4::IDENTITY.m, 2.0f, doubled.m);
    EXPECT_EQ(doubled.m[0], 2.0f);
    EXPECT_EQ(doubled.m[1], 0.0f);
}

} // namespace
} // namespace kite
