// Loading a model of 65,536 vertices (position, normal, texture coordinate: 32 bytes each) and
// 196,608 indices as the model node does: open, then meshes, materials and nodes. Targets: ".k3b"
// within 5 ms, ".k3t" within 60 ms, OBJ within 80 ms.

#include "kite/3d/Bundle3D.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kModels = KITE_BENCH_MODELS;

void loadBundle(benchmark::State& state, const std::string& name)
{
    const std::string path = kModels + "/" + name;
    for (auto _ : state)
    {
        kite::Bundle3D* bundle = kite::Bundle3D::createBundle();
        kite::MeshDatas meshes;
        kite::MaterialDatas materials;
        kite::NodeDatas nodes;
        const bool loaded = bundle->load(path) && bundle->loadMeshDatas(meshes)
                            && bundle->loadMaterials(materials) && bundle->loadNodes(nodes);
        kite::Bundle3D::destroyBundle(bundle);
        if (!loaded)
        {
            state.SkipWithError(("cannot load " + path).c_str());
            return;
        }
        benchmark::DoNotOptimize(meshes.meshDatas.data());
    }
}

void BM_ModelLoadBinary(benchmark::State& state)
{
    loadBundle(state, "grid.k3b");
}
BENCHMARK(BM_ModelLoadBinary)->Unit(benchmark::kMillisecond);

void BM_ModelLoadJson(benchmark::State& state)
{
    loadBundle(state, "grid.k3t");
}
BENCHMARK(BM_ModelLoadJson)->Unit(benchmark::kMillisecond);

void BM_ModelLoadObj(benchmark::State& state)
{
    const std::string path = kModels + "/grid.obj";
    for (auto _ : state)
    {
        kite::MeshDatas meshes;
        kite::MaterialDatas materials;
        kite::NodeDatas nodes;
        if (!kite::Bundle3D::loadObj(meshes, materials, nodes, path))
        {
            state.SkipWithError(("cannot load " + path).c_str());
            return;
        }
        benchmark::DoNotOptimize(meshes.meshDatas.data());
    }
}
BENCHMARK(BM_ModelLoadObj)->Unit(benchmark::kMillisecond);

} // namespace
