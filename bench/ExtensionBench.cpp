// CPU cost of a frame of vector nodes (each path flattened, tessellated and queued every frame)
// and of a frame of sprites drawn through filters beside plain ones. No-op GL back end: the
// engine's own work is measured.

#include "bench/DirectorView.h"
#include "bench/GrowingSceneFrames.h"
#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/scene/vector/NVGDrawNode.h"
#include "kite/scene/filters/ContrastFilter.h"
#include "kite/scene/filters/FilteredSpriteWithOne.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace kite;

void renderStill(benchmark::State& state, Scene* scene, int count)
{
    bench::renderGrowingFrames(
        state, scene, count, [](Node*, float) {}, false);
}

// The window the scene is drawn for: without it everything would be culled or left undrawn.
bool useWindow(benchmark::State& state)
{
    if (bench::useDirectorView(bench::Backend::Noop))
        return true;
    state.SkipWithError("no headless GL context");
    return false;
}

// Per item, a stroked 20-point zigzag and a filled circle, each its own node.
void BM_VectorNodeFrame(benchmark::State& state)
{
    if (!useWindow(state))
        return;
    const auto count = static_cast<int>(state.range(0));
    Scene* scene = Scene::create();
    std::vector<Vec2> zigzag;
    for (int i = 0; i < 20; ++i)
        zigzag.emplace_back(static_cast<float>(i) * 10, static_cast<float>(i % 2) * 12);
    const Color4F colour(0.2f, 0.6f, 1, 1);
    for (int i = 0; i < count; ++i)
    {
        const Vec2 at(static_cast<float>(i % 10) * 90, static_cast<float>(i / 10) * 60);
        auto* line = extension::NVGDrawNode::create();
        line->drawPolygon(zigzag.data(), static_cast<unsigned int>(zigzag.size()), false, colour);
        line->setLineWidth(3);
        line->setPosition(at);
        scene->addChild(line);
        auto* dot = extension::NVGDrawNode::create();
        dot->drawDot(at + Vec2(20, 20), 15, colour);
        scene->addChild(dot);
    }
    renderStill(state, scene, count);
}
BENCHMARK(BM_VectorNodeFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// Each filtered sprite has a filter of its own, so none batch with the next; plain sprites of
// one texture draw as one batch.
void spriteFrame(benchmark::State& state, bool filtered)
{
    if (!useWindow(state))
        return;
    const auto count = static_cast<int>(state.range(0));
    Scene* scene = Scene::create();
    Texture2D* texture = bench::whiteTexture(16);
    for (int i = 0; i < count; ++i)
    {
        Sprite* sprite = nullptr;
        if (filtered)
        {
            auto* one = extension::FilteredSpriteWithOne::createWithTexture(texture);
            one->setFilter(extension::ContrastFilter::create(1.0f + static_cast<float>(i % 3)));
            sprite = one;
        }
        else
            sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(i % 10) * 90, static_cast<float>(i / 10) * 60);
        scene->addChild(sprite);
    }
    renderStill(state, scene, count);
}

void BM_FilteredSpriteFrame(benchmark::State& state)
{
    spriteFrame(state, true);
}
BENCHMARK(BM_FilteredSpriteFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PlainSpriteFrame(benchmark::State& state)
{
    spriteFrame(state, false);
}
BENCHMARK(BM_PlainSpriteFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
