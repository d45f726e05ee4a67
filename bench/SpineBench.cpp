// CPU cost of a frame of skeletons: 100 skeletons of 30 bones and 30 region attachments on one
// atlas page, their bones moved every frame, then world transforms, visit and render, on the
// no-op GL back end (only the engine's own work) and on Mesa. Reported per attachment, to set
// beside BM_SpriteSceneFrame's per-sprite cost in the same run. "allocs_per_frame" counts heap
// allocations inside the measured frames; "draw_calls" those of the last frame. The animated
// frame plays a looping animation keying every bone on each skeleton instead, through update.

#include "bench/AllocationCounter.h"
#include "bench/DirectorView.h"
#include "kite/editor-support/spine/SkeletonAnimation.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/frame/Director.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "tests/support/SpineFixtureWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using namespace kite;
using bench::Backend;
using bench::useDirectorView;

constexpr int kSkeletons = 100;
constexpr int kBones = 30;

// The skeleton and its page, written once into a folder of this run's own, which goes when the
// benchmarks end.
struct BenchFigureFolder
{
    BenchFigureFolder()
        : path((std::filesystem::temp_directory_path()
                / ("kite-bench-spine-" + std::to_string(getpid())))
                   .string()
               + "/")
    {
        std::filesystem::create_directories(path);
        test::SpineFigure figure;
        test::SpineSkin skin{"default", {}};
        for (int i = 0; i < kBones; ++i)
        {
            const std::string name = "bone" + std::to_string(i);
            figure.bones.push_back({name, i == 0 ? "" : "bone" + std::to_string(i - 1),
                                    i == 0 ? 0.0f : 4.0f, 0, 3, 4});
            figure.slots.push_back({"slot" + std::to_string(i), name, "picture"});
            skin.attachments.push_back(
                {"slot" + std::to_string(i), "picture", "region", "white", 2, 0, 0, 8, 8});
        }
        figure.skins = {skin};
        std::string keys;
        for (int i = 0; i < kBones; ++i)
            keys += std::string(i ? "," : "") + "\"bone" + std::to_string(i)
                    + "\":{\"rotate\":[{\"time\":0,\"angle\":0},{\"time\":0.5,\"angle\":20,"
                      "\"curve\":[0.25,0,0.75,1]},{\"time\":1,\"angle\":0}]}";
        figure.animations = "{\"sway\":{\"bones\":{" + keys + "}}}";
        test::SpinePage page{"bench-page.png", 16, 16, {{"white", 0, 0, 8, 8, 0xFFFFFFFFu}}};
        test::SpineFixtureWriter::write(path, "bench", figure, {page});
    }
    ~BenchFigureFolder() { std::filesystem::remove_all(path); }

    const std::string path;
};

const std::string& benchFigureFolder()
{
    static const BenchFigureFolder folder;
    return folder.path;
}

// Moves every bone by hand, or plays "sway" through the node's update.
enum class Motion
{
    Posed,
    Animated
};

void skeletonSceneFrame(benchmark::State& state, Backend backend, Motion motion = Motion::Posed)
{
    if (!useDirectorView(backend))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    Director* director = Director::getInstance();
    const std::string& folder = benchFigureFolder();
    Scene* scene = Scene::create();
    std::vector<spine::SkeletonAnimation*> skeletons;
    for (int i = 0; i < kSkeletons; ++i)
    {
        spine::SkeletonAnimation* skeleton =
            spine::SkeletonAnimation::createWithFile(folder + "bench.json", folder + "bench.atlas");
        if (skeleton == nullptr
            || (motion == Motion::Animated && !skeleton->setAnimation(0, "sway", true)))
        {
            state.SkipWithError("the skeleton did not load");
            return;
        }
        skeleton->setPosition(static_cast<float>(i % 10) * 96 + 16,
                              static_cast<float>(i / 10) * 64 + 16);
        scene->addChild(skeleton);
        skeletons.push_back(skeleton);
    }
    director->runWithScene(scene);
    director->drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();

    int frame = 0;
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state)
    {
        ++frame;
        for (spine::SkeletonAnimation* skeleton : skeletons)
        {
            // The scheduler runs every skeleton's update inside drawScene.
            if (motion == Motion::Animated)
                break;
            spine::spSkeleton& pose = *skeleton->getSkeleton();
            for (std::size_t b = 0; b < pose.bones.size(); ++b)
                pose.bones[b].rotation = static_cast<float>((frame + static_cast<int>(b)) % 20);
            pose.updateWorldTransform();
        }
        director->drawScene();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - allocationsBefore)
        / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    state.counters["draw_calls"] = static_cast<double>(director->getRenderer()->getDrawnBatches());
    state.SetItemsProcessed(state.iterations() * kSkeletons * kBones);

    director->popToRootScene();
    director->replaceScene(Scene::create());
    director->drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

void BM_SpineSkeletonFrame(benchmark::State& state)
{
    skeletonSceneFrame(state, Backend::Noop);
}
BENCHMARK(BM_SpineSkeletonFrame)->Unit(benchmark::kMicrosecond);

void BM_SpineSkeletonFrameMesa(benchmark::State& state)
{
    skeletonSceneFrame(state, Backend::Mesa);
}
BENCHMARK(BM_SpineSkeletonFrameMesa)->Unit(benchmark::kMicrosecond);

void BM_SpineAnimatedSkeletonFrame(benchmark::State& state)
{
    skeletonSceneFrame(state, Backend::Noop, Motion::Animated);
}
BENCHMARK(BM_SpineAnimatedSkeletonFrame)->Unit(benchmark::kMicrosecond);

} // namespace
