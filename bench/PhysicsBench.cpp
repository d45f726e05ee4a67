#include "bench/DirectorView.h"
#include "kite/frame/Director.h"
#include "kite/physics/EventListenerPhysicsContact.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsContactPostSolve.h"
#include "kite/physics/PhysicsContactPreSolve.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace kite {
namespace {

// A pile of 1,000 boxes dropped from a 40-wide grid into an edge box, on plain nodes with nothing
// to draw. One frame is the world's update and the scene's visit, at a fixed 1/60 s on no-op GL.
// Measured over the last 300 of 600 frames, once the pile has settled: "library_ms" is the time
// inside the library's steps less the engine's contact callbacks it calls, "rest_ms" the rest of the
// frame (node pushes, body pulls, contact filtering and dispatch, the world's own work); the goal is
// a rest of at most a quarter of the library's time. `prepare` gets each body before it is placed.
void runBoxPile(benchmark::State& state, const std::function<void(PhysicsBody*)>& prepare,
                EventListenerPhysicsContact* listener)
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
    if (listener)
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    for (auto _ : state)
    {
        state.PauseTiming();
        Scene* scene = Scene::createWithPhysics();
        PhysicsWorld* world = scene->getPhysicsWorld();
        Node* walls = Node::create();
        walls->setPosition(240, 400);
        PhysicsBody* wallBody = PhysicsBody::createEdgeBox(Size(480, 800));
        prepare(wallBody);
        walls->setPhysicsBody(wallBody);
        scene->addChild(walls);
        for (int i = 0; i < kBoxes; ++i)
        {
            Node* box = Node::create();
            box->setPosition(20.0f + (i % kColumns) * 11.0f, 20.0f + (i / kColumns) * 11.0f);
            PhysicsBody* body = PhysicsBody::createBox(Size(10, 10));
            prepare(body);
            box->setPhysicsBody(body);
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
        const double total =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double library =
            world->getStepStats().librarySeconds - world->getStepStats().contactSeconds;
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
    if (listener)
        director->getEventDispatcher()->removeEventListener(listener);
    FrameClock::setManual(false);
}

void BM_PhysicsBoxPile(benchmark::State& state)
{
    runBoxPile(
        state, [](PhysicsBody*) {}, nullptr);
}
BENCHMARK(BM_PhysicsBoxPile)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every shape reports to every other.
void reportContacts(PhysicsBody* body)
{
    body->setCategoryBitmask(1);
    body->setContactTestBitmask(1);
}

// The same pile heard by one listener that counts begins and separations.
void BM_PhysicsBoxPileContacts(benchmark::State& state)
{
    int begins = 0, separations = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) { return ++begins > 0; };
    listener->onContactSeparate = [&](PhysicsContact&) { ++separations; };
    runBoxPile(state, reportContacts, listener);
    state.counters["begins"] = begins;
}
BENCHMARK(BM_PhysicsBoxPileContacts)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same listener with all four callbacks: every touching pair is dispatched twice a step.
void BM_PhysicsBoxPileAllCallbacks(benchmark::State& state)
{
    int events = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) { return ++events > 0; };
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) {
        return ++events > 0;
    };
    listener->onContactPostSolve = [&](PhysicsContact&, const PhysicsContactPostSolve&) {
        ++events;
    };
    listener->onContactSeparate = [&](PhysicsContact&) { ++events; };
    runBoxPile(state, reportContacts, listener);
    state.counters["events"] = events;
}
BENCHMARK(BM_PhysicsBoxPileAllCallbacks)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kite
