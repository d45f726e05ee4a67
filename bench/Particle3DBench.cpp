// Scripted particle effects per update: an age observer rescaling every live particle.
#include "bench/AllocationCounter.h"
#include "kite/particle3d/pu/PUDoScaleEventHandler.h"
#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"
#include "kite/particle3d/pu/PUOnTimeObserver.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPointEmitter.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"

#include <benchmark/benchmark.h>

namespace {

kite::PUDynamicAttribute* fixed(float value)
{
    auto* attribute = new kite::PUDynamicAttributeFixed();
    attribute->setValue(value);
    return attribute;
}

// 10,000 long-lived particles, each older than 0, so the "OnTime" observer's "DoScale" handler runs
// for every one of them in every update.
void BM_ParticleObserverUpdate(benchmark::State& state)
{
    constexpr unsigned PARTICLES = 10000;
    kite::PUParticleSystem3D* system = kite::PUParticleSystem3D::create();
    system->retain();
    system->setParticleQuota(PARTICLES);
    kite::PUPointEmitter* emitter = kite::PUPointEmitter::create();
    emitter->setDynEmissionRate(fixed(0));
    emitter->setDynTotalTimeToLive(fixed(1e9f));
    emitter->setDynVelocity(fixed(1));
    system->addEmitter(emitter);
    kite::PUOnTimeObserver* observer = kite::PUOnTimeObserver::create();
    kite::PUDoScaleEventHandler* handler = kite::PUDoScaleEventHandler::create();
    handler->setScaleFraction(1e-7f);
    observer->addEventHandler(handler);
    system->addObserver(observer);
    system->startParticleSystem();
    system->update(0.001f);
    system->forceEmission(emitter, PARTICLES);
    system->update(0.001f);
    kite::PoolManager::getInstance()->getCurrentPool()->clear();

    const std::uint64_t allocationsBefore = kite::bench::allocationCount();
    for (auto _ : state)
        system->update(0.001f);
    const std::uint64_t allocations = kite::bench::allocationCount() - allocationsBefore;
    state.counters["allocations_per_update"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["alive"] = system->getAliveParticleCount();
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * PARTICLES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    system->release();
}
BENCHMARK(BM_ParticleObserverUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
