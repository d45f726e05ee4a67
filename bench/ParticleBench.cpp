// A frame of particle effects in the headless view: update(1/60), the visit and the renderer's
// render, for one system of 10,000 live particles (still, and spinning so that every quad is
// turned) and for ten systems of 1,000 in one batch node. Reported per particle.

#include "bench/DirectorView.h"
#include "bench/WhiteTexture.h"
#include "kite/particles/ParticleBatchNode.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kite;

using bench::Backend;
using bench::useDirectorView;
using bench::whiteTexture;

// A system full of particles that live through the whole run, moving and, if asked, spinning.
ParticleSystemQuad* fullSystem(int count, Texture2D* texture, bool spinning)
{
    ParticleSystemQuad* ps = ParticleSystemQuad::createWithTotalParticles(count);
    ps->setTexture(texture);
    ps->setDuration(ParticleSystem::DURATION_INFINITY);
    ps->setLife(1e6f);
    ps->setEmissionRate(1e9f);
    ps->setStartSize(4);
    ps->setStartSizeVar(2);
    ps->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    ps->setSpeed(20);
    ps->setSpeedVar(10);
    ps->setAngleVar(180);
    ps->setGravity(Vec2(0, -1));
    ps->setPosVar(Vec2(400, 250));
    ps->setStartColor(Color4F(1, 0.5f, 0.2f, 1));
    ps->setStartColorVar(Color4F(0, 0.3f, 0.2f, 0));
    ps->setEndColor(Color4F(0.2f, 0.2f, 1, 0.5f));
    if (spinning)
        ps->setEndSpin(720);
    ps->setPosition(480, 320);
    ps->update(1.0f / 60);
    return ps;
}

void particleFrames(benchmark::State& state, Node* root,
                    const std::vector<ParticleSystem*>& systems, int particles)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    root->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    for (auto _ : state)
    {
        for (ParticleSystem* ps : systems)
            ps->update(1.0f / 60);
        renderer->clearDrawStats();
        root->visit(renderer, Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
        renderer->render();
    }
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * particles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = static_cast<double>(renderer->getDrawnBatches());
    root->release();
}

void BM_ParticleSystemFrame(benchmark::State& state)
{
    if (!useDirectorView(Backend::Mesa))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    ParticleSystemQuad* ps = fullSystem(10000, whiteTexture(), state.range(0) != 0);
    particleFrames(state, ps, {ps}, 10000);
}
// 0: still particles, 1: spinning ones.
BENCHMARK(BM_ParticleSystemFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ParticleBatchFrame(benchmark::State& state)
{
    if (!useDirectorView(Backend::Mesa))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    Texture2D* texture = whiteTexture();
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(texture, 10000);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 10; ++i)
    {
        ParticleSystemQuad* ps = fullSystem(1000, texture, state.range(0) != 0);
        batch->addChild(ps, 0);
        systems.push_back(ps);
    }
    particleFrames(state, batch, systems, 10000);
}
BENCHMARK(BM_ParticleBatchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
