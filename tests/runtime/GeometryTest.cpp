/*
 * Checks size and rectangle arithmetic, 2D affine transforms and their 4x4 matrix form, and the
 * building of a triangle strip around a polyline. Most expected values are small enough to work
 * out by hand. Trigonometry and strip vertices are compared with a tolerance, while the matrix
 * round trip must be exact. Functions with an output argument are also given old or marker values,
 * to show what they overwrite and what they leave alone.
 */
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/VertexLine.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace kite {
namespace {

void expectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, tolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

TEST(SizeTest, FuzzyEqualityIsStrictlyBelowFltEpsilon)
{
    // FLT_EPSILON is about 1.19e-7, so a difference of 1e-7 still counts as equal, for operator==
    // as well as for equals.
    EXPECT_TRUE(Size(0, 0).equals(Size(1e-7f, 0)));
    EXPECT_TRUE(Size(0, 0) == Size(1e-7f, 0));
    // The difference equals FLT_EPSILON exactly, which is not below it.
    EXPECT_FALSE(Size(1, 1).equals(Size(1 + FLT_EPSILON, 1)));
    EXPECT_TRUE(Size(1, 1) != Size(1, 1 + FLT_EPSILON));

    EXPECT_EQ(Size(1, 2) + Size(3, 4), Size(4, 6));
    EXPECT_EQ(Size(5, 5) - Size(1, 2), Size(4, 3));
    EXPECT_EQ(Size(1, 2) * 3, Size(3, 6));
    EXPECT_EQ(Size::ZERO, Size());
}

TEST(RectTest, ContainsPointIncludesAllEdges)
{
    const Rect r(0, 0, 10, 10);
    struct Case
    {
        Vec2 point;
        bool inside;
    };
    // Being outside on one axis is enough: (10.001, 10) fails on x alone although its y lies on
    // the edge.
    const Case cases[] = {
        {Vec2(10, 10), true},      {Vec2(0, 0), true},         {Vec2(0, 10), true},
        {Vec2(5, 5), true},        {Vec2(10.001f, 10), false}, {Vec2(-0.001f, 5), false},
        {Vec2(5, 10.001f), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(r.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }

    // A negative size is stored as given and holds no point.
    const Rect inverted(0, 0, -10, 10);
    EXPECT_EQ(inverted.size.width, -10.0f);
    // No x can be at least 0 and at most -10 at once, so even a point in the area the negative
    // width sweeps over is outside.
    EXPECT_FALSE(inverted.containsPoint(Vec2(-5, 5)));
}

TEST(RectTest, IntersectsIncludesTouchingRectangles)
{
    const Rect r(0, 0, 10, 10);
    // Sharing nothing but the edge x = 10 counts as intersecting.
    EXPECT_TRUE(r.intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(2, 2, 1, 1)));
    // The other rectangle covers y from -6 to -1 and so ends one unit short of r.
    EXPECT_FALSE(r.intersectsRect(Rect(0, -6, 5, 5)));
    EXPECT_TRUE(Rect(2, 2, 1, 1).intersectsRect(r));
}

TEST(RectTest, IntersectionIsTheOverlapAndEmptyWhenApart)
{
    const Rect r(0, 0, 10, 10);
    // In x the overlap runs from max(0, 5) = 5 to min(10, 15) = 10, in y from max(0, -5) = 0 to
    // min(10, 5) = 5.
    EXPECT_EQ(r.intersection(Rect(5, -5, 10, 10)), Rect(5, 0, 5, 5));
    EXPECT_EQ(r.intersection(Rect(2, 2, 1, 1)), Rect(2, 2, 1, 1));
    const Rect apart = r.intersection(Rect(20, 30, 5, 5));
    // Only the size is checked: callers should detect an empty overlap by its size and not read
    // meaning into the origin.
    EXPECT_EQ(apart.size, Size::ZERO);
}

TEST(RectTest, MergeAndEquality)
{
    Rect r(0, 0, 10, 10);
    r.merge(Rect(-5, 5, 10, 10));
    // The union spans x from min(0, -5) = -5 to max(10, 5) = 10 and y from 0 to max(10, 15) = 15,
    // hence 15 by 15.
    EXPECT_EQ(r, Rect(-5, 0, 15, 15));
    EXPECT_FLOAT_EQ(r.getMaxX(), 10.0f);
    EXPECT_FLOAT_EQ(r.getMaxY(), 15.0f);

    EXPECT_TRUE(Rect(0, 0, 1, 1).equals(Rect(1e-7f, 0, 1, 1 + 5e-8f)));
    EXPECT_FALSE(Rect(0, 0, 1, 1).equals(Rect(0, 0, 1, 1.001f)));
    EXPECT_EQ(Rect::ZERO, Rect());
}

TEST(AffineTransformTest, RectBoundsUnderRotation)
{
    // This maps (x, y) to (-y, x). The 2 by 1 rectangle then covers x from -1 to 0 and y from 0 to
    // 2, so its bounds swap width and height.
    const AffineTransform quarterTurn(0, 1, -1, 0, 0, 0);
    EXPECT_EQ(RectApplyAffineTransform(Rect(0, 0, 2, 1), quarterTurn), Rect(-1, 0, 1, 2));

    Mat4 asMatrix;
    affineTransformToMat4(quarterTurn, asMatrix);
    expectRectNear(RectApplyTransform(Rect(0, 0, 2, 1), asMatrix), Rect(-1, 0, 1, 2));
}

TEST(AffineTransformTest, InvertConcatTranslateRotate)
{
    // The forward map is 2p + (10, 20), so the inverse is p / 2 - (5, 10): the translation is
    // negated and also halved.
    const AffineTransform inverse = AffineTransformInvert(AffineTransform(2, 0, 0, 2, 10, 20));
    EXPECT_FLOAT_EQ(inverse.a, 0.5f);
    EXPECT_FLOAT_EQ(inverse.b, 0.0f);
    EXPECT_FLOAT_EQ(inverse.c, 0.0f);
    EXPECT_FLOAT_EQ(inverse.d, 0.5f);
    EXPECT_FLOAT_EQ(inverse.tx, -5.0f);
    EXPECT_FLOAT_EQ(inverse.ty, -10.0f);

    // Concat applies its first argument first.
    const AffineTransform moveRight(1, 0, 0, 1, 5, 0);
    const AffineTransform doubleSize(2, 0, 0, 2, 0, 0);
    // Moving first gives (0 + 5) * 2 = 10. Doubling first leaves the origin where it is, so only
    // the move by 5 shows.
    EXPECT_EQ(PointApplyAffineTransform(Vec2::ZERO, AffineTransformConcat(moveRight, doubleSize)),
              Vec2(10, 0));
    EXPECT_EQ(PointApplyAffineTransform(Vec2::ZERO, AffineTransformConcat(doubleSize, moveRight)),
              Vec2(5, 0));

    // Translate and rotate act first, in the transform's own space.
    const AffineTransform translated = AffineTransformTranslate(doubleSize, 3, 4);
    // The existing scale doubles the new offset (3, 4), which gives (6, 8).
    EXPECT_EQ(PointApplyAffineTransform(Vec2::ZERO, translated), Vec2(6, 8));
    const AffineTransform rotated = AffineTransformRotate(moveRight, static_cast<float>(M_PI / 2));
    // The point (1, 0) first turns to (0, 1) and is then moved by 5 in x, giving (5, 1).
    const Vec2 p = PointApplyAffineTransform(Vec2(1, 0), rotated);
    EXPECT_NEAR(p.x, 5.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);

    Mat4 translation;
    Mat4::createTranslation(1, 2, 0, &translation);
    EXPECT_EQ(PointApplyTransform(Vec2(1, 1), TransformConcat(translation, translation)),
              Vec2(3, 5));
}

TEST(AffineTransformTest, MatrixRoundTrip)
{
    const AffineTransform t(1.5f, -2, 0.25f, 3, 7, -8);
    // Every element is written, including those that were not zero before.
    Mat4 m(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    affineTransformToMat4(t, m);
    // Stored by columns: a and b lead the first column, c and d the second, and tx and ty sit at
    // elements 12 and 13. The rest is as in the identity matrix.
    const float expected[16] = {1.5f, -2, 0, 0, 0.25f, 3, 0, 0, 0, 0, 1, 0, 7, -8, 0, 1};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(m.m[i], expected[i]) << i;
    }
    AffineTransform back(0, 0, 0, 0, 0, 0);
    mat4ToAffineTransform(m, back);
    EXPECT_EQ(back.a, t.a);
    EXPECT_EQ(back.b, t.b);
    EXPECT_EQ(back.c, t.c);
    EXPECT_EQ(back.d, t.d);
    EXPECT_EQ(back.tx, t.tx);
    EXPECT_EQ(back.ty, t.ty);
}

TEST(VertexLineTest, StraightPolylineIsUntwisted)
{
    const Vec2 points[] = {Vec2(0, 0), Vec2(10, 0), Vec2(20, 0)};
    Vec2 vertices[6];
    // A stroke of 2 puts vertices one unit to either side of the line. Each point gives two
    // consecutive vertices, and the sides must come in the same order for every pair or the strip
    // would fold over.
    vertexLineToPolygon(points, 2, vertices, 0, 3);
    const Vec2 expected[] = {Vec2(0, -1), Vec2(0, 1),   Vec2(10, -1),
                             Vec2(10, 1), Vec2(20, -1), Vec2(20, 1)};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(vertices[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(vertices[i].y, expected[i].y, 1e-5f) << i;
    }
}

TEST(VertexLineTest, AppendingOnePointKeepsTheStripUntwisted)
{
    // The way a growing trail adds points: the whole line first, then only the newest point.
    const Vec2 points[] = {Vec2(0, 0), Vec2(10, 0), Vec2(20, 5), Vec2(25, 15)};
    Vec2 vertices[8];
    vertexLineToPolygon(points, 4, vertices, 0, 3);
    // Offset 3 with count 1 fills only vertices 6 and 7; the first call filled 0 to 5. Both calls
    // must agree on which side comes first.
    vertexLineToPolygon(points, 4, vertices, 3, 1);
    for (int i = 0; i < 3; ++i)
    {
        // Consecutive pairs joined diagonally cross between the two pairs.
        float s = -1;
        // In an untwisted strip these two lines are the diagonals of the quad between neighbouring
        // points and cross inside it. If one pair were swapped they would be its long sides. Since
        // s starts at -1, a value that was not written fails the range check.
        ASSERT_TRUE(vertexLineIntersect(vertices[2 * i].x, vertices[2 * i].y, vertices[2 * i + 3].x,
                                        vertices[2 * i + 3].y, vertices[2 * i + 1].x,
                                        vertices[2 * i + 1].y, vertices[2 * i + 2].x,
                                        vertices[2 * i + 2].y, &s));
        EXPECT_GE(s, 0.0f) << i;
        EXPECT_LE(s, 1.0f) << i;
        // Every vertex is half the stroke from its point.
        EXPECT_NEAR((vertices[2 * i] - points[i]).length(), 2.0f, 1e-4f) << i;
    }
}

TEST(VertexLineTest, TooFewPointsWriteNothing)
{
    const Vec2 points[] = {Vec2(3, 3)};
    // A single point has no direction to offset from, and the marker values show that its pair was
    // not written.
    Vec2 vertices[2] = {Vec2(-9, -9), Vec2(-9, -9)};
    vertexLineToPolygon(points, 2, vertices, 0, 1);
    EXPECT_EQ(vertices[0], Vec2(-9, -9));
    EXPECT_EQ(vertices[1], Vec2(-9, -9));
}

TEST(VertexLineTest, LineIntersect)
{
    float t = -7;
    EXPECT_TRUE(vertexLineIntersect(0, 0, 4, 0, 1, -1, 1, 1, &t));
    // The first line runs from x = 0 to 4 and is crossed at x = 1, so t is the fraction 1 / 4
    // along the first line.
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_TRUE(vertexLineIntersect(0, 0, 2, 2, 0, 2, 2, 0, &t));
    EXPECT_NEAR(t, 0.5f, 1e-6f);

    // The marker is set once for all three failing calls; the check at the end shows that none of
    // them wrote to the output.
    t = -7;
    EXPECT_FALSE(vertexLineIntersect(0, 0, 1, 0, 0, 1, 1, 1, &t)); // parallel
    EXPECT_FALSE(vertexLineIntersect(1, 1, 1, 1, 0, 1, 1, 0, &t)); // undefined line
    EXPECT_FALSE(vertexLineIntersect(0, 0, 1, 0, 2, 2, 2, 2, &t));
    EXPECT_EQ(t, -7.0f);
}

} // namespace
} // namespace kite
