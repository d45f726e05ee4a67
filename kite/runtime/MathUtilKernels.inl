// Four-wide matrix kernels, included once per instruction set by MathUtil.cpp. KITE_MADD(a, b, c) is
// a * b + c, fused where the instruction set allows it; KITE_KERNEL_TARGET names that set.

static inline KITE_KERNEL_TARGET void multiplyMatrixKernel(const float* m1, const float* m2,
                                                           float* dst)
{
    const __m128 col0 = _mm_loadu_ps(m1);
    const __m128 col1 = _mm_loadu_ps(m1 + 4);
    const __m128 col2 = _mm_loadu_ps(m1 + 8);
    const __m128 col3 = _mm_loadu_ps(m1 + 12);
    __m128 result[4];
    for (int c = 0; c < 4; ++c)
    {
        const float* k = m2 + 4 * c;
        __m128 sum = _mm_mul_ps(col0, _mm_set1_ps(k[0]));
        sum = KITE_MADD(col1, _mm_set1_ps(k[1]), sum);
        sum = KITE_MADD(col2, _mm_set1_ps(k[2]), sum);
        sum = KITE_MADD(col3, _mm_set1_ps(k[3]), sum);
        result[c] = sum;
    }
    for (int c = 0; c < 4; ++c)
    {
        _mm_storeu_ps(dst + 4 * c, result[c]);
    }
}

static inline KITE_KERNEL_TARGET __m128 transformKernel(const float* m, float x, float y, float z,
                                                        float w)
{
    __m128 sum = _mm_mul_ps(_mm_loadu_ps(m), _mm_set1_ps(x));
    sum = KITE_MADD(_mm_loadu_ps(m + 4), _mm_set1_ps(y), sum);
    sum = KITE_MADD(_mm_loadu_ps(m + 8), _mm_set1_ps(z), sum);
    return KITE_MADD(_mm_loadu_ps(m + 12), _mm_set1_ps(w), sum);
}

static inline KITE_KERNEL_TARGET void transformVec3Kernel(const float* m, float x, float y, float z,
                                                          float w, float* dst)
{
    alignas(16) float out[4];
    _mm_store_ps(out, transformKernel(m, x, y, z, w));
    dst[0] = out[0];
    dst[1] = out[1];
    dst[2] = out[2];
}

static inline KITE_KERNEL_TARGET void transformVec4Kernel(const float* m, const float* v,
                                                          float* dst)
{
    _mm_storeu_ps(dst, transformKernel(m, v[0], v[1], v[2], v[3]));
}
