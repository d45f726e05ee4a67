#include "kite/runtime/MathUtil.h"

#include <immintrin.h>

namespace kite {

// The kernels are built twice: with fused multiply-add for processors that have it, and with a
// separate multiply and add for those that do not. The choice is made once, at first use. The
// instruction set goes on each kernel as an attribute, which every compiler honours alike.
namespace fused {
#define KITE_KERNEL_TARGET __attribute__((target("fma")))
#define KITE_MADD(a, b, c) _mm_fmadd_ps(a, b, c)
#include "kite/runtime/MathUtilKernels.inl"
#undef KITE_MADD
#undef KITE_KERNEL_TARGET
} // namespace fused

namespace plain {
#define KITE_KERNEL_TARGET
#define KITE_MADD(a, b, c) _mm_add_ps(_mm_mul_ps(a, b), c)
#include "kite/runtime/MathUtilKernels.inl"
#undef KITE_MADD
#undef KITE_KERNEL_TARGET
} // namespace plain

namespace {

bool cpuHasFma()
{
    static const bool hasFma = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("fma") != 0;
    }();
    return hasFma;
}

} // namespace

void MathUtil::multiplyMatrix(const float* m1, const float* m2, float* dst)
{
    if (cpuHasFma())
    {
        fused::multiplyMatrixKernel(m1, m2, dst);
    }
    else
    {
        plain::multiplyMatrixKernel(m1, m2, dst);
    }
}

void MathUtil::multiplyMatrix(const float* m, float scalar, float* dst)
{
    for (int i = 0; i < 16; ++i)
    {
        dst[i] = m[i] * scalar;
    }
}

void MathUtil::transposeMatrix(const float* m, float* dst)
{
    float t[16];
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 4; ++r)
        {
            t[4 * c + r] = m[4 * r + c];
        }
    }
    for (int i = 0; i < 16; ++i)
    {
        dst[i] = t[i];
    }
}

void MathUtil::transformVec4(const float* m, float x, float y, float z, float w, float* dst)
{
    if (cpuHasFma())
    {
        fused::transformVec3Kernel(m, x, y, z, w, dst);
    }
    else
    {
        plain::transformVec3Kernel(m, x, y, z, w, dst);
    }
}

void MathUtil::transformVec4(const float* m, const float* v, float* dst)
{
    if (cpuHasFma())
    {
        fused::transformVec4Kernel(m, v, dst);
    }
    else
    {
        plain::transformVec4Kernel(m, v, dst);
    }
}

void MathUtil::crossVec3(const float* a, const float* b, float* dst)
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    dst[0] = x;
    dst[1] = y;
    dst[2] = z;
}

} // namespace kite
