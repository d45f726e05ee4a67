#include "kite/editor-support/studio/armature/ArmatureTransformHelper.h"

#include <cmath>
#include <functional>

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

// Each of the six transform values of the target becomes operation(its value, the source's).
template <class Operation>
void combineTransforms(BaseData& target, const BaseData& source, Operation operation)
{
    target.x = operation(target.x, source.x);
    target.y = operation(target.y, source.y);
    target.skewX = operation(target.skewX, source.skewX);
    target.skewY = operation(target.skewY, source.skewY);
    target.scaleX = operation(target.scaleX, source.scaleX);
    target.scaleY = operation(target.scaleY, source.scaleY);
}

} // namespace

void ArmatureTransformHelper::nodeToMatrix(const BaseData& node, kite::AffineTransform& matrix)
{
    matrix = matrixOf(node);
}

void ArmatureTransformHelper::nodeToMatrix(const BaseData& node, kite::Mat4& matrix)
{
    kite::affineTransformToMat4(matrixOf(node), matrix);
}

void ArmatureTransformHelper::matrixToNode(const kite::AffineTransform& matrix, BaseData& node)
{
    // (c, d) is the image of the y axis, (a, b) that of the x axis.
    node.skewX = -(std::atan2(matrix.d, matrix.c) - kQuarterTurn);
    node.skewY = std::atan2(matrix.b, matrix.a);
    node.scaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    node.scaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

void ArmatureTransformHelper::matrixToNode(const kite::Mat4& matrix, BaseData& node)
{
    kite::AffineTransform affine;
    kite::mat4ToAffineTransform(matrix, affine);
    matrixToNode(affine, node);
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
    combineTransforms(target, source, std::plus<float>());
}

void ArmatureTransformHelper::nodeSub(BaseData& target, BaseData& source)
{
    combineTransforms(target, source, std::minus<float>());
}

} // namespace studio
