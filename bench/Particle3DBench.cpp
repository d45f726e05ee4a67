// Scripted-effect affectors: one update of one affector over 10,000 live particles (the
// pre-update, the per-particle dispatch and the post-update), reported per particle. The affectors
// come from a script through the real translators and sit in a technique, as in a game.
#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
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

} // namespace
