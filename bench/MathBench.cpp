/*
 * Times matrix products, point and vector transforms and inversion on one sample matrix. The
 * inputs are built ahead of the timed loop, so their cost stays out of the figures. Results pass
 * through DoNotOptimize or ClobberMemory, without which the compiler could drop work that nobody
 * reads.
 */
#include "kite/runtime/Mat4.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

kite::Mat4 sampleTransform()
{
    kite::Mat4 m;
    kite::Mat4::createRotation(kite::Vec3(1, 2, 3), 0.7f, &m);
    m.scale(1.5f, 2.0f, 0.5f);
    // The translation is written straight into its elements, so the rotation and scale above do
    // not alter it.
    m.m[12] = 10;
    m.m[13] = -20;
    m.m[14] = 5;
    return m;
}

void BM_Mat4Multiply(benchmark::State& state)
{
    const kite::Mat4 a = sampleTransform();
    kite::Mat4 b = a.getTransposed();
    kite::Mat4 dst;
    for (auto _ : state)
    {
        kite::Mat4::multiply(a, b, &dst);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mat4Multiply);

void BM_Mat4TransformVec3Point(benchmark::State& state)
{
    const kite::Mat4 m = sampleTransform();
    kite::Vec3 point(1, 2, 3);
    kite::Vec3 dst;
    for (auto _ : state)
    {
        // The last component is 1, so the matrix's translation counts as it does for a point.
        m.transformVector(point.x, point.y, point.z, 1.0f, &dst);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mat4TransformVec3Point);

void BM_Mat4TransformVec4(benchmark::State& state)
{
    const kite::Mat4 m = sampleTransform();
    const kite::Vec4 v(1, 2, 3, 1);
    kite::Vec4 dst;
    for (auto _ : state)
    {
        m.transformVector(v, &dst);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mat4TransformVec4);

// The renderer's pattern: transforming a batch of quad vertices by one model-view matrix.
void BM_Mat4TransformVec3Batch(benchmark::State& state)
{
    const kite::Mat4 m = sampleTransform();
    std::vector<kite::Vec3> points(static_cast<size_t>(state.range(0)), kite::Vec3(1, 2, 3));
    for (auto _ : state)
    {
        for (kite::Vec3& p : points)
        {
            // Works in place, so an iteration starts from the points the previous one left.
            m.transformPoint(&p);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Mat4TransformVec3Batch)->Arg(4)->Arg(1024);

void BM_Mat4Inverse(benchmark::State& state)
{
    const kite::Mat4 m = sampleTransform();
    for (auto _ : state)
    {
        // A fresh copy keeps the input the same for every iteration; copying is part of the
        // measured time.
        kite::Mat4 copy = m;
        benchmark::DoNotOptimize(copy.inverse());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_Mat4Inverse);

} // namespace
