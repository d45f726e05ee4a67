// CPU cost of a frame of titled nine-slice buttons, standing still and resized every frame: a
// resize refits the three images and re-centres the title. No-op GL back end: visiting, fitting
// and queueing are measured.

#include "bench/GrowingSceneFrames.h"
#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Button.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kite;

void buttonFrame(benchmark::State& state, bool resize)
{
    bench::useNoopGL();
    const auto count = static_cast<int>(state.range(0));
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(bench::whiteTexture(32), Rect(0, 0, 32, 32)), "button");
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i)
    {
        auto* button =
            ui::Button::create("button", "button", "", ui::Widget::TextureSource::SPRITE_FRAME);
        button->setScale9Enabled(true);
        button->setCapInsets(Rect(8, 8, 16, 16));
        button->setContentSize(Size(64, 48));
        button->setTitleText("Play");
        button->setPosition(Vec2(static_cast<float>(i % 10) * 48, static_cast<float>(i / 10) * 32));
        scene->addChild(button);
    }
    bench::renderGrowingFrames(
        state, scene, count,
        [](Node* button, float grow) { button->setContentSize(Size(64 + grow, 48 + grow)); },
        resize);
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("button");
}

void BM_ButtonFrameStill(benchmark::State& state)
{
    buttonFrame(state, false);
}
BENCHMARK(BM_ButtonFrameStill)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ButtonFrameResized(benchmark::State& state)
{
    buttonFrame(state, true);
}
BENCHMARK(BM_ButtonFrameResized)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
