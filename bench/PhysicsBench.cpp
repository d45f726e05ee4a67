#include "bench/DirectorView.h"
#include "kite/frame/Director.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace kite {
namespace {

// A pile of 1,000 boxes dropped from a 40-wide grid into an edge box, on plain nodes with nothing
// to draw. One frame is the world's update and the scene's visit, at a fixed 1/60 s on no-op GL.
// Measured over the last 300 of 600 frames, once the pile has settled: "library_ms" is the time
// inside the library's steps, "rest_ms" the rest of the frame (node pushes, body pulls, the world's
// own work); the goal is a rest of at most a quarter of the library's time.
void BM_PhysicsBoxPile(benchmark::State& state)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    constexpr int kBoxes = 1000;
    constexpr int kColumns = 40;
    constexpr int kFrames = 600;
    constexpr int kMeasured = 300;
    Director* director = Director::getInstance();
    FrameClock::setManual(true);
    for (auto _ : state)
    {
        state.PauseTiming();
        Scene* scene = Scene::createWithPhysics();
        PhysicsWorld* world = scene->getPhysicsWorld();
        Node* walls = Node::create();
        walls->setPosition(240, 400);
        walls->setPhysicsBody(PhysicsBody::createEdgeBox(Size(480, 800)));
        scene->addChild(walls);
        for (int i = 0; i < kBoxes; ++i)
        {
            Node* box = Node::create();
            box->setPosition(20.0f + (i % kColumns) * 11.0f, 20.0f + (i / kColumns) * 11.0f);
            box->setPhysicsBody(PhysicsBody::createBox(Size(10, 10)));
            scene->addChild(box);
        }
        director->runWithScene(scene);
        PoolManager::getInstance()->getCurrentPool()->clear();
        for (int frame = 0; frame < kFrames - kMeasured; ++frame)
        {
            FrameClock::advance(1.0 / 60);
            director->drawScene();
        }
        world->resetStepStats();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kMeasured; ++frame)
        {
            FrameClock::advance(1.0 / 60);
            director->drawScene();
        }
        const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double library = world->getStepStats().librarySeconds;
        state.counters["library_ms"] = library * 1000 / kMeasured;
        state.counters["rest_ms"] = (total - library) * 1000 / kMeasured;
        state.counters["rest_share"] = library > 0 ? (total - library) / library : 0;

        state.PauseTiming();
        director->popToRootScene();
        director->replaceScene(Scene::create());
        director->drawScene();
        PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
    FrameClock::setManual(false);
}
BENCHMARK(BM_PhysicsBoxPile)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kite
