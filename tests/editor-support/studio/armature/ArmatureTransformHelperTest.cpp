/*
 * Checks the conversions between a node's position, skew and scale and its affine or 4x4 matrix,
 * and the arithmetic built on them. Tests fill a BaseData, run a helper and compare either the
 * matrix entries or the six values with a small tolerance. The helpers write into the object
 * passed to them: nodeConcat, nodeSub and transformFromParent change their first argument in
 * place. The last test runs two threads at once to show that calls do not share working values.
 */
#include "kite/editor-support/studio/armature/ArmatureTransformHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using namespace studio;
using kite::AffineTransform;
using kite::Mat4;

namespace {

constexpr float kHalfPi = 1.5707964f;

// The six values the helpers convert.
struct Transform
{
    float x, y, skewX, skewY, scaleX, scaleY;
};

// Sets only these six values; depth, turns and colour keep what they had, which the concat and sub
// test relies on.
void setTransform(BaseData& data, const Transform& values)
{
    data.x = values.x;
    data.y = values.y;
    data.skewX = values.skewX;
    data.skewY = values.skewY;
    data.scaleX = values.scaleX;
    data.scaleY = values.scaleY;
}

// Positions get a wider tolerance than skews and scales, as their values are larger and lose more
// in float arithmetic.
void expectTransform(const BaseData& actual, const Transform& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.skewX, expected.skewX, 1e-5);
    EXPECT_NEAR(actual.skewY, expected.skewY, 1e-5);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5);
}

TEST(ArmatureTransformHelperTest, ValuesSurviveAMatrixInBothForms)
{
    const Transform values{10, 20, 0.3f, 0.3f, 2, 3};
    BaseData node;
    setTransform(node, values);

    AffineTransform affine;
    ArmatureTransformHelper::nodeToMatrix(node, affine);
    BaseData fromAffine;
    ArmatureTransformHelper::matrixToNode(affine, fromAffine);
    expectTransform(fromAffine, values);

    Mat4 matrix;
    matrix.m[2] = 7; // Overwritten: the rest is the identity.
    ArmatureTransformHelper::nodeToMatrix(node, matrix);
    // The 4x4 matrix is stored by columns: the affine part sits at 0, 1, 4 and 5, the position at
    // 12 and 13, and the rest has to match the identity.
    for (int i : {2, 3, 6, 7, 8, 9, 11, 14})
        EXPECT_FLOAT_EQ(matrix.m[i], 0) << i;
    for (int i : {10, 15})
        EXPECT_FLOAT_EQ(matrix.m[i], 1) << i;
    EXPECT_FLOAT_EQ(matrix.m[0], affine.a);
    EXPECT_FLOAT_EQ(matrix.m[1], affine.b);
    EXPECT_FLOAT_EQ(matrix.m[4], affine.c);
    EXPECT_FLOAT_EQ(matrix.m[5], affine.d);
    EXPECT_FLOAT_EQ(matrix.m[12], 10);
    EXPECT_FLOAT_EQ(matrix.m[13], 20);
    BaseData fromMat4;
    ArmatureTransformHelper::matrixToNode(matrix, fromMat4);
    expectTransform(fromMat4, values);
}

TEST(ArmatureTransformHelperTest, OppositeSkewsGiveTheMatrixOfTheGeneralFormulas)
{
    struct Case
    {
        float skewX, skewY;
    };
    // The first two cases have opposite skews, which is a plain rotation; the third has unrelated
    // skews.
    for (const Case& c : {Case{0.5f, -0.5f}, Case{-kHalfPi, kHalfPi}, Case{0.3f, 0.2f}})
    {
        SCOPED_TRACE(c.skewX);
        BaseData node;
        setTransform(node, {0, 0, c.skewX, c.skewY, 2, 3});
        AffineTransform matrix;
        ArmatureTransformHelper::nodeToMatrix(node, matrix);
        // For skews 0.5 and -0.5 at scales 2 and 3 this gives about a 1.755, b -0.959, c 1.438 and
        // d 2.633. The comparison is relative, so even the tiny cosine of a quarter turn, about
        // -4.4e-8, has to match; hence the expected value is computed in double and rounded once.
        EXPECT_FLOAT_EQ(matrix.a, static_cast<float>(2 * std::cos(double(c.skewY))));
        EXPECT_FLOAT_EQ(matrix.b, static_cast<float>(2 * std::sin(double(c.skewY))));
        EXPECT_FLOAT_EQ(matrix.c, static_cast<float>(3 * std::sin(double(c.skewX))));
        EXPECT_FLOAT_EQ(matrix.d, static_cast<float>(3 * std::cos(double(c.skewX))));
    }
}

TEST(ArmatureTransformHelperTest, AQuarterTurnAtScaleOneMapsTheAxesOntoEachOther)
{
    BaseData node;
    setTransform(node, {0, 0, -kHalfPi, kHalfPi, 1, 1});
    AffineTransform matrix;
    ArmatureTransformHelper::nodeToMatrix(node, matrix);
    // The x axis (1, 0) lands on (0, 1) and the y axis (0, 1) on (-1, 0).
    EXPECT_NEAR(matrix.a, 0, 1e-6);
    EXPECT_NEAR(matrix.b, 1, 1e-6);
    EXPECT_NEAR(matrix.c, -1, 1e-6);
    EXPECT_NEAR(matrix.d, 0, 1e-6);
}

TEST(ArmatureTransformHelperTest, AFlatXAxisGivesScaleAndSkewZero)
{
    BaseData node;
    ArmatureTransformHelper::matrixToNode(AffineTransform(0, 0, 0, 2, 5, 6), node);
    // With a and b both 0 the x axis has no direction to take an angle from, and the skew comes
    // out as 0. The y axis (0, 2) is unaffected and gives scale 2.
    EXPECT_FLOAT_EQ(node.scaleX, 0);
    EXPECT_FLOAT_EQ(node.skewY, 0);
    EXPECT_FLOAT_EQ(node.scaleY, 2);
    EXPECT_NEAR(node.skewX, 0, 1e-6);
}

TEST(ArmatureTransformHelperTest, ConcatThenSubRestoresTheTransformAndLeavesTheRest)
{
    const Transform original{1, 2, 0.1f, 0.2f, 1.5f, 0.5f};
    BaseData target;
    setTransform(target, original);
    target.zOrder = 3;
    target.extraTurns = 1;
    target.r = 12;
    BaseData source;
    setTransform(source, {10, -4, 0.7f, -0.3f, 0.25f, 2});
    source.zOrder = 8;
    source.r = 99;

    ArmatureTransformHelper::nodeConcat(target, source);
    // Values are added, scales too: x is 1 + 10 = 11 and scaleY is 0.5 + 2 = 2.5, not a product.
    // That is why subtracting the same source restores the target.
    EXPECT_FLOAT_EQ(target.x, 11);
    EXPECT_FLOAT_EQ(target.scaleY, 2.5f);
    ArmatureTransformHelper::nodeSub(target, source);
    expectTransform(target, original);
    EXPECT_EQ(target.zOrder, 3);
    EXPECT_FLOAT_EQ(target.extraTurns, 1);
    EXPECT_EQ(target.r, 12);
}

TEST(ArmatureTransformHelperTest, TransformFromParentExpressesTheNodeInTheParentsSpace)
{
    struct Case
    {
        const char* name;
        Transform node, parent, relative;
    };
    // In the second case the node lies 10 above the parent. Undoing the quarter turn and the scale
    // of 2 makes that offset (5, 0); the scale is 4 / 2 = 2 and the skews are left with 0.5 and
    // -0.5.
    const Case cases[] = {
        {"a moved parent", {110, 70, 0, 0, 1, 1}, {100, 50, 0, 0, 1, 1}, {10, 20, 0, 0, 1, 1}},
        // The parent's quarter turn and scale come off the node's.
        {"a turned and scaled parent",
         {100, 60, 0.5f - kHalfPi, kHalfPi - 0.5f, 4, 4},
         {100, 50, -kHalfPi, kHalfPi, 2, 2},
         {5, 0, 0.5f, -0.5f, 2, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BaseData node, parent;
        setTransform(node, c.node);
        setTransform(parent, c.parent);
        ArmatureTransformHelper::transformFromParent(node, parent);
        expectTransform(node, c.relative);
    }
}

// The loading thread decodes files with the helpers while the main thread animates with them.
TEST(ArmatureTransformHelperTest, ThreadsUsingTheHelpersAtOnceEachGetTheirOwnResult)
{
    // The node is i to the right of its parent and 20 above it, so the result must be (i, 20) in
    // each round.
    auto run = [](float offset, bool* allRight) {
        for (int i = 0; i < 20000; ++i)
        {
            BaseData node, parent;
            setTransform(node, {offset + i, 70, 0.2f, 0.2f, 1, 1});
            setTransform(parent, {offset, 50, 0, 0, 1, 1});
            ArmatureTransformHelper::transformFromParent(node, parent);
            // Each thread reports through its own flag, which the main thread reads only after
            // both joins.
            if (std::fabs(node.x - static_cast<float>(i)) > 1e-2f || std::fabs(node.y - 20) > 1e-3f)
                *allRight = false;
        }
    };
    bool firstRight = true, secondRight = true;
    // The offsets lie 3100 apart, so a parent or matrix picked up from the other thread would push
    // x far outside the tolerance.
    std::thread first(run, 100.0f, &firstRight);
    std::thread second(run, -3000.0f, &secondRight);
    first.join();
    second.join();
    EXPECT_TRUE(firstRight);
    EXPECT_TRUE(secondRight);
}

} // namespace
