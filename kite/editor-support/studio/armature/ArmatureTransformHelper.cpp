#include "kite/editor-support/studio/armature/ArmatureTransformHelper.h"

#include <cmath>

namespace studio {

namespace {

constexpr float kQuarterTurn = 1.5707964f;

// Sines and cosines in double precision, the products stored as float.
kite::AffineTransform matrixOf(const BaseData& node)
{
    const double skewX = node.skewX;
    const double skewY = node.skewY;
    kite::AffineTransform matrix;
    if (node.skewX == -node.skewY)
    {
        // A plain rotation: one sine and cosine serve all four.
        const double sine = std::sin(skewX);
        const double cosine = std::cos(skewX);
        matrix.a = static_cast<float>(node.scaleX * cosine);
        matrix.b = static_cast<float>(-node.scaleX * sine);
        matrix.c = static_cast<float>(node.scaleY * sine);
        matrix.d = static_cast<float>(node.scaleY * cosine);
    }
    else
    {
        matrix.a = static_cast<float>(node.scaleX * std::cos(skewY));
        matrix.b = static_cast<float>(node.scaleX * std::sin(skewY));
        matrix.c = static_cast<float>(node.scaleY * std::sin(skewX));
        matrix.d = static_cast<float>(node.scaleY * std::cos(skewX));
    }
    matrix.tx = node.x;
    matrix.ty = node.y;
    return matrix;
}

void decompose(float a, float b, float c, float d, float tx, float ty, BaseData& node)
{
    // (c, d) is the image of the y axis, (a, b) that of the x axis.
    node.skewX = -(std::atan2(d, c) - kQuarterTurn);
    node.skewY = std::atan2(b, a);
    node.scaleX = std::sqrt(a * a + b * b);
    node.scaleY = std::sqrt(c * c + d * d);
    node.x = tx;
    node.y = ty;
}

} // namespace

void ArmatureTransformHelper::nodeToMatrix(const BaseData& node, kite::AffineTransform& matrix)
{
    matrix = matrixOf(node);
}

void ArmatureTransformHelper::nodeToMatrix(const BaseData& node, kite::Mat4& matrix)
{
    const kite::AffineTransform affine = matrixOf(node);
    matrix = kite::Mat4::IDENTITY;
    matrix.m[0] = affine.a;
    matrix.m[1] = affine.b;
    matrix.m[4] = affine.c;
    matrix.m[5] = affine.d;
    matrix.m[12] = affine.tx;
    matrix.m[13] = affine.ty;
}

void ArmatureTransformHelper::matrixToNode(const kite::AffineTransform& matrix, BaseData& node)
{
    decompose(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty, node);
}

void ArmatureTransformHelper::matrixToNode(const kite::Mat4& matrix, BaseData& node)
{
    const float* m = matrix.m;
    decompose(m[0], m[1], m[4], m[5], m[12], m[13], node);
}

void ArmatureTransformHelper::transformFromParent(BaseData& node, const BaseData& parent)
{
    // A parent of zero determinant gives non-finite values, as the matrices do.
    const kite::AffineTransform relative =
        kite::AffineTransformConcat(matrixOf(node), kite::AffineTransformInvert(matrixOf(parent)));
    matrixToNode(relative, node);
}

void ArmatureTransformHelper::nodeConcat(BaseData& target, BaseData& source)
{
    target.x += source.x;
    target.y += source.y;
    target.skewX += source.skewX;
    target.skewY += source.skewY;
    target.scaleX += source.scaleX;
    target.scaleY += source.scaleY;
}

void ArmatureTransformHelper::nodeSub(BaseData& target, BaseData& source)
{
    target.x -= source.x;
    target.y -= source.y;
    target.skewX -= source.skewX;
    target.skewY -= source.skewY;
    target.scaleX -= source.scaleX;
    target.scaleY -= source.scaleY;
}

} // namespace studio
