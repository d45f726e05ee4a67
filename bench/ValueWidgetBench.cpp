// CPU cost of a frame of value widgets: 100 loading bars (half plain, half nine-slice) whose
// percent changes every frame, which re-crops or re-sizes their image, and 100 sliders standing
// still. No-op GL back end: visiting, fitting and queueing are measured.

#include "bench/GrowingSceneFrames.h"
#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/LoadingBar.h"
#include "kite/ui/Slider.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kite;

constexpr auto kFrame = ui::Widget::TextureSource::SPRITE_FRAME;

// Widgets laid out ten to a row.
Vec2 gridPosition(int index)
{
    return Vec2(static_cast<float>(index % 10) * 64, static_cast<float>(index / 10) * 24);
}

void addWhiteFrame(const char* name)
{
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(bench::whiteTexture(32), Rect(0, 0, 32, 32)), name);
}

void BM_LoadingBarFrameFilling(benchmark::State& state)
{
    bench::useNoopGL();
    const auto count = static_cast<int>(state.range(0));
    addWhiteFrame("bar");
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i)
    {
        auto* bar = ui::LoadingBar::create("bar", kFrame, 0);
        if (i % 2 == 1)
        {
            bar->setScale9Enabled(true);
            bar->setCapInsets(Rect(8, 8, 16, 16));
            bar->setContentSize(Size(60, 16));
        }
        bar->setPosition(gridPosition(i));
        scene->addChild(bar);
    }
    bench::renderGrowingFrames(
        state, scene, count,
        [](Node* child, float grow) {
            // The scene's camera is among its children.
            if (auto* bar = dynamic_cast<ui::LoadingBar*>(child))
                bar->setPercent(grow * 3);
        },
        true);
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("bar");
}
BENCHMARK(BM_LoadingBarFrameFilling)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SliderFrameStill(benchmark::State& state)
{
    bench::useNoopGL();
    const auto count = static_cast<int>(state.range(0));
    addWhiteFrame("slider");
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i)
    {
        auto* slider = ui::Slider::create("slider", "slider", kFrame);
        slider->loadProgressBarTexture("slider", kFrame);
        slider->setPercent(i);
        slider->setPosition(gridPosition(i));
        scene->addChild(slider);
    }
    bench::renderGrowingFrames(
        state, scene, count, [](Node*, float) {}, false);
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("slider");
}
BENCHMARK(BM_SliderFrameStill)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
