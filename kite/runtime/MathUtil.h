#pragma once

namespace kite {

// The raw 4x4 and vector kernels that Mat4, Vec3 and Vec4 delegate to. Matrices are 16 floats in
// column-major order. Every kernel reads all of its inputs before it writes, so dst may alias an input.
class MathUtil
{
public:
    // Lengths and determinants at or below this are treated as zero.
    static constexpr float TOLERANCE = 2e-37f;
    // Normalisation threshold for quaternions and rotation axes.
    static constexpr float EPSILON = 1e-6f;

    // dst = m1 x m2 (m2 is applied first).
    static void multiplyMatrix(const float* m1, const float* m2, float* dst);
    static void multiplyMatrix(const float* m, float scalar, float* dst);
    static void transposeMatrix(const float* m, float* dst);
    // Writes the first three components of M x (x, y, z, w).
    static void transformVec4(const float* m, float x, float y, float z, float w, float* dst);
    // Writes all four components of M x v.
    static void transformVec4(const float* m, const float* v, float* dst);
    static void crossVec3(const float* a, const float* b, float* dst);
};

} // namespace kite
