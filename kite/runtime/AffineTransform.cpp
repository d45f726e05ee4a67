/*
 * Applies, combines and inverts 2D transforms, and converts them to and from 4x4 matrices.
 * Rectangles go through the point functions corner by corner, so they follow the same rules as
 * single points. The inverse mapping of a point solves a linear system instead of building an
 * inverse matrix.
 */
#include "kite/runtime/AffineTransform.h"

#include "kite/runtime/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kite {

Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t)
{
    const double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    const double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

Vec2 PointApplyTransform(const Vec2& point, const Mat4& transform)
{
    Vec3 result;
    transform.transformPoint(Vec3(point.x, point.y, 0.0f), &result);
    return Vec2(result.x, result.y);
}

bool PointApplyInverseTransform(const Vec2& point, const Mat4& transform, Vec2* result)
{
    if (std::fabs(transform.determinant()) <= MathUtil::TOLERANCE)
        return false;
    // M n = (x, y, 0, 1) by elimination with partial pivoting, on rows of M and the right side.
    double rows[4][5];
    const double target[4] = {point.x, point.y, 0.0, 1.0};
    for (int row = 0; row < 4; ++row)
    {
        // The matrix is stored by columns, so row 0 gathers elements 0, 4, 8 and 12.
        for (int column = 0; column < 4; ++column)
            rows[row][column] = transform.m[column * 4 + row];
        rows[row][4] = target[row];
    }
    for (int pivot = 0; pivot < 4; ++pivot)
    {
        int largest = pivot;
        // The largest entry in the column becomes the pivot, which keeps the factors at 1 or below
        // and the rounding errors small.
        for (int row = pivot + 1; row < 4; ++row)
            if (std::fabs(rows[row][pivot]) > std::fabs(rows[largest][pivot]))
                largest = row;
        if (rows[largest][pivot] == 0.0)
            return false;
        std::swap(rows[pivot], rows[largest]);
        for (int row = pivot + 1; row < 4; ++row)
        {
            const double factor = rows[row][pivot] / rows[pivot][pivot];
            for (int column = pivot; column < 5; ++column)
                rows[row][column] -= factor * rows[pivot][column];
        }
    }
    double solution[4];
    // The rows are now triangular, so the last unknown stands alone and each earlier one needs
    // only those already solved.
    for (int row = 3; row >= 0; --row)
    {
        double sum = rows[row][4];
        for (int column = row + 1; column < 4; ++column)
            sum -= rows[row][column] * solution[column];
        solution[row] = sum / rows[row][row];
    }
    *result = Vec2(static_cast<float>(solution[0]), static_cast<float>(solution[1]));
    return true;
}

namespace {

// The bounding box of four corners transformed by mapCorner.
template <typename MapCorner>
Rect boundingBoxOfCorners(const Rect& rect, MapCorner mapCorner)
{
    // All four corners are needed, since under a rotation any of them may become the extreme one.
    const Vec2 corners[4] = {
        mapCorner(Vec2(rect.getMinX(), rect.getMinY())),
        mapCorner(Vec2(rect.getMaxX(), rect.getMinY())),
        mapCorner(Vec2(rect.getMinX(), rect.getMaxY())),
        mapCorner(Vec2(rect.getMaxX(), rect.getMaxY())),
    };
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners)
    {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // The size comes from the extremes, so a mirroring transform still gives a width and height
    // that are not negative.
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t)
{
    return boundingBoxOfCorners(rect,
                                [&t](const Vec2& p) { return PointApplyAffineTransform(p, t); });
}

Rect RectApplyTransform(const Rect& rect, const Mat4& transform)
{
    return boundingBoxOfCorners(
        rect, [&transform](const Vec2& p) { return PointApplyTransform(p, transform); });
}

AffineTransform AffineTransformTranslate(const AffineTransform& t, float x, float y)
{
    // The offset passes through the transform's own axes: with a scale of 2, moving by 3 adds 6 to
    // tx.
    return AffineTransform(t.a, t.b, t.c, t.d, t.tx + t.a * x + t.c * y, t.ty + t.b * x + t.d * y);
}

AffineTransform AffineTransformRotate(const AffineTransform& t, float angle)
{
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    // A quarter turn of the identity gives a = 0, b = 1, c = -1, d = 0, up to rounding, which
    // takes (1, 0) to (0, 1).
    return AffineTransform(t.a * cs + t.c * sn, t.b * cs + t.d * sn, t.c * cs - t.a * sn,
                           t.d * cs - t.b * sn, t.tx, t.ty);
}

AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2)
{
    // Order matters: scaling by 2 and then moving by 5 takes 1 to 7, the reverse takes it to 12.
    return AffineTransform(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                           t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                           t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                           t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

Mat4 TransformConcat(const Mat4& m1, const Mat4& m2)
{
    // As points are multiplied on the right of the matrix, m2 acts first here, the opposite of
    // AffineTransformConcat.
    return m1 * m2;
}

AffineTransform AffineTransformInvert(const AffineTransform& t)
{
    // For a scale of 2 with tx = 6, k is 0.25 and the inverse has a = 0.5 and tx = -3, so 10 goes
    // back to 2.
    const float k = 1.0f / (t.a * t.d - t.b * t.c);
    return AffineTransform(k * t.d, -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx),
                           k * (t.b * t.tx - t.a * t.ty));
}

void affineTransformToMat4(const AffineTransform& t, Mat4& m)
{
    m.setZero();
    m.m[0] = t.a;
    m.m[1] = t.b;
    m.m[4] = t.c;
    m.m[5] = t.d;
    m.m[10] = 1.0f;
    m.m[12] = t.tx;
    m.m[13] = t.ty;
    m.m[15] = 1.0f;
}

void mat4ToAffineTransform(const Mat4& m, AffineTransform& t)
{
    // Whatever the matrix does with z or perspective is dropped; one written by
    // affineTransformToMat4 comes back exactly.
    t = AffineTransform(m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]);
}

} // namespace kite
