#include "bench/AllocationCounter.h"
#include "bench/DirectorView.h"
#include "bench/PhysicsPile.h"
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

#include <cstdint>
#include <functional>

namespace kite {
namespace {

// The box pile of PhysicsPile.h (`state.range(0)` boxes) on plain nodes with nothing to draw, at a
// fixed 1/60 s on no-op GL, measured over its last frames, once it has settled. A frame is the
// world's step and the scene's visit, which brings each node to its body. Beside it, in the same
// run, the floor: the same pile driven by the library alone (PhysicsFloor.c). In CPU milliseconds
// of the thread: "step_ms" is the world's step, "frame_ms" the whole frame, "floor_ms" the
// library's frame and "over_floor" the frame over the floor. `prepare` gets each body before it is
// placed.
void runBoxPile(benchmark::State& state, const std::function<void(PhysicsBody*)>& prepare,
                EventListenerPhysicsContact* listener)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int boxes = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    FrameClock::setManual(true);
    if (listener)
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    double floorMs = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        floorMs = kite_physics_floor_ms(boxes);
        Scene* scene = Scene::createWithPhysics();
        PhysicsWorld* world = scene->getPhysicsWorld();
        world->setGravity(Vec2(0, KITE_PILE_GRAVITY));
        // Stepped here rather than by the Director, so that the step can be timed on its own.
        world->setAutoStep(false);
        const float width = float(kite_pile_width(boxes));
        const PhysicsMaterial material(KITE_PILE_DENSITY, KITE_PILE_RESTITUTION,
                                       KITE_PILE_FRICTION);
        Node* walls = Node::create();
        walls->setPosition(width / 2, KITE_PILE_HEIGHT / 2);
        PhysicsBody* wallBody =
            PhysicsBody::createEdgeBox(Size(width, KITE_PILE_HEIGHT), material, KITE_PILE_BORDER);
        prepare(wallBody);
        walls->setPhysicsBody(wallBody);
        scene->addChild(walls);
        for (int i = 0; i < boxes; ++i)
        {
            Node* box = Node::create();
            box->setPosition(float(kite_pile_x(i, boxes)), float(kite_pile_y(i, boxes)));
            PhysicsBody* body =
                PhysicsBody::createBox(Size(KITE_PILE_BOX_SIZE, KITE_PILE_BOX_SIZE), material);
            prepare(body);
            box->setPhysicsBody(body);
            scene->addChild(box);
        }
        director->runWithScene(scene);
        PoolManager::getInstance()->getCurrentPool()->clear();
        const auto frame = [&] {
            FrameClock::advance(KITE_PILE_STEP);
            const double start = kite_pile_cpu_seconds();
            world->step(float(KITE_PILE_STEP));
            const double step = kite_pile_cpu_seconds() - start;
            director->drawScene();
            return step;
        };
        for (int i = 0; i < KITE_PILE_FRAMES - KITE_PILE_MEASURED; ++i)
            frame();
        state.ResumeTiming();

        const std::uint64_t allocationsBefore = bench::allocationCount();
        const double start = kite_pile_cpu_seconds();
        double step = 0.0;
        for (int i = 0; i < KITE_PILE_MEASURED; ++i)
            step += frame();
        const double total = kite_pile_cpu_seconds() - start;
        state.counters["allocs_per_frame"] =
            double(bench::allocationCount() - allocationsBefore) / KITE_PILE_MEASURED;
        state.counters["step_ms"] = step * 1000 / KITE_PILE_MEASURED;
        state.counters["frame_ms"] = total * 1000 / KITE_PILE_MEASURED;
        state.counters["floor_ms"] = floorMs;
        state.counters["over_floor"] =
            floorMs > 0 ? total * 1000 / KITE_PILE_MEASURED / floorMs : 0;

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
BENCHMARK(BM_PhysicsBoxPile)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_PhysicsBoxPileContacts)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_PhysicsBoxPileAllCallbacks)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kite
