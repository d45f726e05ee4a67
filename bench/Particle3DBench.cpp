// Scripted particle effects per update: one affector over 10,000 live particles (the pre-update,
// the per-particle dispatch and the post-update; the affectors come from a script through the real
// translators and sit in a technique, as in a game), and an age observer rescaling every live
// particle. Both report per particle. Then the shape renders per frame on the no-op GL back end:
// the CPU work of building and filing a full system's boxes or spheres. Then a frame of ribbon trails
// behind 500 moving particles, and a frame of the costliest script at the particle ceilings.
#include "bench/AllocationCounter.h"
#include "bench/NoopGL.h"
#include "kite/frame/Director.h"
#include "kite/particle3d/Particle3DBudget.h"
#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUDoScaleEventHandler.h"
#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"
#include "kite/particle3d/pu/PUOnTimeObserver.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticle3DBoxRender.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPointEmitter.h"
#include "kite/particle3d/pu/PURibbonTrail.h"
#include "kite/particle3d/pu/PURibbonTrailRender.h"
#include "kite/particle3d/pu/PUSphereRender.h"
#include "kite/render/RenderCommand.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kite;

constexpr int PARTICLES = 10000;

// The technique of a one-affector script, retained for the run.
PUParticleSystem3D* techniqueWith(const std::string& type, const std::string& body)
{
    const std::string path =
        "/tmp/kite-particle3d-bench-" + std::to_string(getpid()) + "-" + type + ".pu";
    std::ofstream(path, std::ios::binary)
        << "system s\n{\ntechnique t\n{\naffector " << type << " a\n{\n"
        << body << "\n}\n}\n}\n";
    PUParticleSystem3D* system = PUParticleSystem3D::create(path);
    std::remove(path.c_str());
    if (!system || system->getChildren().empty())
        return nullptr;
    auto* technique = static_cast<PUParticleSystem3D*>(system->getChildren().at(0));
    technique->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    return technique;
}

void affectorUpdate(benchmark::State& state, const std::string& type, const std::string& body)
{
    PUParticleSystem3D* technique = techniqueWith(type, body);
    if (!technique || technique->getAffectors().empty())
    {
        state.SkipWithError("the affector was not built");
        return;
    }
    auto* affector = static_cast<PUAffector*>(technique->getAffectors().front());
    std::vector<PUParticle3D> particles(PARTICLES);
    for (int i = 0; i < PARTICLES; ++i)
    {
        PUParticle3D& p = particles[i];
        p.position = Vec3(static_cast<float>(i % 100) - 50, static_cast<float>(i / 100) - 50,
                          static_cast<float>(i % 7));
        p.direction = Vec3(1, static_cast<float>(i % 5) - 2, 0.5f);
        p.totalTimeToLive = 10.0f;
        p.timeToLive = 10.0f - static_cast<float>(i % 10);
        p.timeFraction = static_cast<float>(i % 10) / 10;
    }
    affector->prepare();
    for (auto _ : state)
    {
        affector->preUpdateAffector(1.0f / 60);
        for (int i = 0; i < PARTICLES; ++i)
            affector->process(&particles[i], 1.0f / 60, i == 0);
        affector->postUpdateAffector(1.0f / 60);
        benchmark::ClobberMemory();
        // Keep the particles where they started, so every run measures the same work.
        state.PauseTiming();
        for (int i = 0; i < PARTICLES; ++i)
        {
            particles[i].position =
                Vec3(static_cast<float>(i % 100) - 50, static_cast<float>(i / 100) - 50,
                     static_cast<float>(i % 7));
            particles[i].direction = Vec3(1, static_cast<float>(i % 5) - 2, 0.5f);
        }
        state.ResumeTiming();
    }
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * PARTICLES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    technique->release();
}

BENCHMARK_CAPTURE(affectorUpdate, LinearForce, "LinearForce", "force_vector 0 -10 0")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(affectorUpdate, Gravity, "Gravity", "gravity 5\nposition 0 100 0")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(affectorUpdate, Vortex, "Vortex", "rotation_axis 0 1 0\nrotation_speed 2")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(affectorUpdate, ColourThreeKeys, "Colour",
                  "time_colour 0 1 0 0 1\ntime_colour 0.5 0 1 0 1\ntime_colour 1 0 0 1 1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(affectorUpdate, Scale, "Scale", "xyz_scale 0.5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(affectorUpdate, PlaneCollider, "PlaneCollider", "normal 0 1 0")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(affectorUpdate, BoxCollider, "BoxCollider",
                  "box_width 40\nbox_height 40\nbox_depth 40")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(affectorUpdate, SphereCollider, "SphereCollider", "radius 30")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(affectorUpdate, ForceField, "ForceField", "worldsize 200 200 200")
    ->Unit(benchmark::kMicrosecond);

kite::PUDynamicAttribute* fixed(float value)
{
    auto* attribute = new kite::PUDynamicAttributeFixed();
    attribute->setValue(value);
    return attribute;
}

// A retained system of that quota with one point emitter of immortal particles that emits only
// when forced.
kite::PUParticleSystem3D* systemOfImmortals(unsigned quota, kite::PUPointEmitter** emitter)
{
    kite::PUParticleSystem3D* system = kite::PUParticleSystem3D::create();
    system->retain();
    system->setParticleQuota(quota);
    *emitter = kite::PUPointEmitter::create();
    (*emitter)->setDynEmissionRate(fixed(0));
    (*emitter)->setDynTotalTimeToLive(fixed(1e9f));
    system->addEmitter(*emitter);
    return system;
}

// 10,000 long-lived particles, each older than 0, so the "OnTime" observer's "DoScale" handler runs
// for every one of them in every update.
void BM_ParticleObserverUpdate(benchmark::State& state)
{
    constexpr unsigned PARTICLES = 10000;
    kite::PUPointEmitter* emitter = nullptr;
    kite::PUParticleSystem3D* system = systemOfImmortals(PARTICLES, &emitter);
    emitter->setDynVelocity(fixed(1));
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

// `particles` live particles of a system with that render, spread over a 100 x 100 square so no
// two share a place, drawn once per frame through the renderer.
void shapeRender(benchmark::State& state, PURender* (*makeRender)(), unsigned particles)
{
    bench::useNoopGL();
    Director::getInstance();
    auto renderer = std::make_unique<Renderer>();
    renderer->initGLView();
    PURender* render = makeRender();
    if (!render)
    {
        state.SkipWithError("the render was not built");
        return;
    }
    kite::PUPointEmitter* emitter = nullptr;
    kite::PUParticleSystem3D* system = systemOfImmortals(particles, &emitter);
    system->setRender(render);
    system->startParticleSystem();
    system->update(0.001f);
    system->forceEmission(emitter, particles);
    unsigned i = 0;
    for (kite::Particle3D* live : system->getParticlePool().getActiveList())
    {
        auto* particle = static_cast<kite::PUParticle3D*>(live);
        particle->position = Vec3(static_cast<float>(i % 100), static_cast<float>(i / 100), 0);
        particle->zRotation = 0.01f * static_cast<float>(i++);
    }
    kite::PoolManager::getInstance()->getCurrentPool()->clear();

    for (auto _ : state)
    {
        render->render(renderer.get(), Mat4::IDENTITY, system);
        renderer->render();
    }
    state.counters["alive"] = system->getAliveParticleCount();
    system->release();
}

PURender* makeSphereRender()
{
    return PUSphereRender::create();
}

PURender* makeBoxRender()
{
    return PUParticle3DBoxRender::create();
}

BENCHMARK_CAPTURE(shapeRender, Sphere500, makeSphereRender, 500)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shapeRender, Box1000, makeBoxRender, 1000)->Unit(benchmark::kMicrosecond);

// One frame of a ribbon trail of 10 elements behind each of 500 particles flying outward: the
// system's update, which moves every chain after its particle, and the draw, which rebuilds the
// mesh of all chains, with no-op GL.
void BM_RibbonTrailFrame(benchmark::State& state)
{
    constexpr unsigned PARTICLES = 500;
    kite::bench::useNoopGL();
    kite::Director::getInstance();
    auto renderer = std::make_unique<kite::Renderer>();
    renderer->initGLView();
    kite::Node* parent = kite::Node::create();
    parent->retain();
    kite::PUParticleSystem3D* system = kite::PUParticleSystem3D::create();
    system->setParticleQuota(PARTICLES);
    kite::PUPointEmitter* emitter = kite::PUPointEmitter::create();
    emitter->setDynEmissionRate(fixed(0));
    emitter->setDynTotalTimeToLive(fixed(1e9f));
    emitter->setDynVelocity(fixed(60));
    emitter->setDynAngle(fixed(360));
    system->addEmitter(emitter);
    kite::PURibbonTrailRender* render = kite::PURibbonTrailRender::create();
    render->setMaxChainElements(10);
    render->setTrailLength(100);
    system->setRender(render);
    parent->addChild(system);
    system->startParticleSystem();
    system->update(1.0f / 60);
    system->forceEmission(emitter, PARTICLES);
    system->update(1.0f / 60);
    kite::PoolManager::getInstance()->getCurrentPool()->clear();

    for (auto _ : state)
    {
        system->update(1.0f / 60);
        system->draw(renderer.get(), kite::Mat4(), 0);
        renderer->render();
    }
    kite::PURibbonTrail* trail = render->getTrail();
    state.counters["alive"] = system->getAliveParticleCount();
    state.counters["drawn_quads"] =
        trail ? static_cast<double>(trail->getDrawnIndices().size() / 6) : 0.0;
    if (!trail)
        state.SkipWithError("the render made no trail");
    parent->release();
    renderer.reset();
}
BENCHMARK(BM_RibbonTrailFrame)->Unit(benchmark::kMillisecond);

// One frame of the costliest particle script at the default ceilings: techniques emitting
// techniques ask for about a million particles, every one of them pushed by a noise force field
// of as many octaves as a script may ask (65,535, held to the ceiling), in the middle of the
// field's world where every particle is pushed, and drawn as a billboard.
// The frame steps every technique and draws the effect, with no-op GL; the ceilings are chosen
// so that it stays under 16 ms on one core.
void BM_ParticleBudgetWorstScript(benchmark::State& state)
{
    kite::bench::useNoopGL();
    kite::Director::getInstance();
    auto renderer = std::make_unique<kite::Renderer>();
    renderer->initGLView();
    const std::string path = "/tmp/kite-particle3d-bench-" + std::to_string(getpid()) + "-worst.pu";
    const char* const affectors = "affector ForceField field\n{\nforcefield_type realtime\n"
                                  "octaves 65535\nworldsize 100000 100000 100000\n}\n"
                                  "renderer Billboard\n{\n}\n";
    std::ofstream(path, std::ios::binary)
        << "system worst\n{\ntechnique outer\n{\nvisual_particle_quota 1024\n"
           "emitted_technique_quota 1024\nemitter Point many\n{\nemits technique_particle inner\n"
           "emission_rate 100000\ntime_to_live 1000\n}\nemitter Point dense\n{\n"
           "emission_rate 100000\ntime_to_live 1000\nvelocity 5\n}\n"
        << affectors
        << "}\ntechnique inner\n{\nvisual_particle_quota 1024\nemitter Point dense\n{\n"
           "emission_rate 100000\ntime_to_live 1000\nvelocity 5\n}\n"
        << affectors << "}\n}\n";
    kite::PUParticleSystem3D* effect = kite::PUParticleSystem3D::create(path);
    std::remove(path.c_str());
    if (!effect)
    {
        state.SkipWithError("the script was not built");
        return;
    }
    effect->retain();
    effect->startParticleSystem();
    const auto step = [effect, &renderer] {
        for (kite::Node* child : effect->getChildren())
            child->update(1.0f / 60);
        effect->visit(renderer.get(), kite::Mat4(), kite::RenderCommand::FLAGS_RENDER_AS_3D);
        renderer->render();
    };
    // A second of frames first: every pool fills to what the ceilings let it make.
    for (int frame = 0; frame < 60; ++frame)
        step();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    for (auto _ : state)
        step();
    state.counters["alive"] = effect->getAliveParticleCount();
    state.counters["ceiling"] =
        static_cast<double>(kite::Particle3DBudget::getMaxParticlesPerSystem());
    effect->release();
}
BENCHMARK(BM_ParticleBudgetWorstScript)->Unit(benchmark::kMillisecond);

} // namespace
