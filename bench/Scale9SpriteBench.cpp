// CPU cost of a frame of nine-slice sprites, standing still and resized every frame: resizing
// only moves and scales the pieces (no piece is rebuilt). No-op GL back end: visiting, placing and
// queueing are measured.

#include "bench/GrowingSceneFrames.h"
#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/Scale9Sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kite;

void scale9Frame(benchmark::State& state, bool resize)
{
    bench::useNoopGL();
    const auto count = static_cast<int>(state.range(0));
    Texture2D* texture = bench::whiteTexture(32);
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i)
    {
        auto* sprite = ui::Scale9Sprite::create();
        sprite->init(Sprite::createWithTexture(texture), Rect::ZERO, Rect(8, 8, 16, 16));
        sprite->setPreferredSize(Size(64, 48));
        sprite->setPosition(Vec2(static_cast<float>(i % 10) * 48, static_cast<float>(i / 10) * 32));
        scene->addChild(sprite);
    }
    bench::renderGrowingFrames(
        state, scene, count,
        [](Node* sprite, float grow) {
            static_cast<ui::Scale9Sprite*>(sprite)->setPreferredSize(Size(64 + grow, 48 + grow));
        },
        resize);
}

void BM_Scale9SpriteFrameStill(benchmark::State& state)
{
    scale9Frame(state, false);
}
BENCHMARK(BM_Scale9SpriteFrameStill)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Scale9SpriteFrameResized(benchmark::State& state)
{
    scale9Frame(state, true);
}
BENCHMARK(BM_Scale9SpriteFrameResized)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
