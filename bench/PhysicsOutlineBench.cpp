#include "bench/DirectorView.h"
#include "bench/PhysicsPile.h"
#include "kite/frame/Director.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsShape.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kite {
namespace {

// A scene with physics that the Director runs at a fixed 1/60 s on no-op GL, stepped by hand so
// that the step is timed on its own; `fill` puts the bodies in. Measures `measure` on it, then puts
// an empty scene in its place and deletes it, which tears its world down: "teardown_ms" is that
// deletion in CPU milliseconds of the thread.
void runPhysicsScene(benchmark::State& state, const std::function<void(Scene&)>& fill,
                     const std::function<void(Scene&, PhysicsWorld&)>& measure)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    Director* director = Director::getInstance();
    FrameClock::setManual(true);
    for (auto _ : state)
    {
        state.PauseTiming();
        Scene* scene = Scene::createWithPhysics();
        scene->retain();
        PhysicsWorld* world = scene->getPhysicsWorld();
        world->setAutoStep(false);
        fill(*scene);
        director->runWithScene(scene);
        director->drawScene();
        PoolManager::getInstance()->getCurrentPool()->clear();
        measure(*scene, *world);
        director->popToRootScene();
        director->replaceScene(Scene::create());
        director->drawScene();
        PoolManager::getInstance()->getCurrentPool()->clear();
        const double start = kite_pile_cpu_seconds();
        scene->release();
        state.counters["teardown_ms"] = (kite_pile_cpu_seconds() - start) * 1000;
        state.ResumeTiming();
    }
    FrameClock::setManual(false);
}

// The points of a circle of radius 100 around the origin, clockwise, `count` of them.
std::vector<Vec2> circleOutline(int count)
{
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i)
    {
        const double angle = -2 * M_PI * i / count;
        points.emplace_back(float(100 * std::cos(angle)), float(100 * std::sin(angle)));
    }
    return points;
}

void placeBody(Scene& scene, PhysicsBody* body, const Vec2& position)
{
    Node* node = Node::create();
    node->setPosition(position);
    node->setPhysicsBody(body);
    scene.addChild(node);
}

// Three shapes of `state.range(0)` points, one on another: a falling polygon inside a static edge
// chain and a static edge polygon, both a little larger, so that every edge of the outlines is near
// the polygon. The last row is at the vertex limit, the most a shape may take by default.
// "step_ms" is one step of the world in CPU milliseconds of the thread, once the polygon touches
// them.
void BM_PhysicsOverlappingOutlines(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const int limit = PhysicsShape::getVertexLimit();
    PhysicsShape::setVertexLimit(std::max(points, limit));
    double stepMs = 0.0;
    runPhysicsScene(
        state,
        [points](Scene& scene) {
            const std::vector<Vec2> outline = circleOutline(points);
            placeBody(scene, PhysicsBody::createPolygon(outline.data(), points), Vec2(500, 300));
            std::vector<Vec2> wider = outline;
            for (Vec2& point : wider)
                point = point * 1.02f;
            PhysicsBody* chain = PhysicsBody::createEdgeChain(wider.data(), points);
            chain->setDynamic(false);
            placeBody(scene, chain, Vec2(500, 300));
            PhysicsBody* ring = PhysicsBody::createEdgePolygon(wider.data(), points);
            ring->setDynamic(false);
            placeBody(scene, ring, Vec2(500, 301));
        },
        [&stepMs](Scene&, PhysicsWorld& world) {
            // The first step brings the bodies in; the polygon touches the outlines from then on.
            world.step(float(KITE_PILE_STEP));
            constexpr int kSteps = 3;
            const double start = kite_pile_cpu_seconds();
            for (int i = 0; i < kSteps; ++i)
                world.step(float(KITE_PILE_STEP));
            stepMs = (kite_pile_cpu_seconds() - start) * 1000 / kSteps;
        });
    PhysicsShape::setVertexLimit(limit);
    state.counters["step_ms"] = stepMs;
}
BENCHMARK(BM_PhysicsOverlappingOutlines)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(PhysicsShape::kDefaultVertexLimit)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// `state.range(0)` boxes stacked at one point, every pair of them touching, after one step: the
// time the world takes to let them all go is the teardown.
void BM_PhysicsStackedWorldTeardown(benchmark::State& state)
{
    const int boxes = static_cast<int>(state.range(0));
    runPhysicsScene(
        state,
        [boxes](Scene& scene) {
            for (int i = 0; i < boxes; ++i)
                placeBody(scene, PhysicsBody::createBox(Size(10, 10)), Vec2(500, 300));
        },
        [](Scene&, PhysicsWorld& world) { world.step(float(KITE_PILE_STEP)); });
}
BENCHMARK(BM_PhysicsStackedWorldTeardown)
    ->Arg(250)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kite
