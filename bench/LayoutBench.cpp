// CPU cost of a frame of a vertical layout of 200 widgets: with a layout pass requested several
// times every frame (one pass runs per frame), and with none (no pass runs). No-op GL back end.

#include "bench/NoopGL.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/ui/Layout.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kite;

void layoutFrame(benchmark::State& state, int requestsPerFrame)
{
    bench::useNoopGL();
    Director* director = Director::getInstance();
    const auto count = static_cast<int>(state.range(0));
    Scene* scene = Scene::create();
    scene->retain();
    ui::Layout* layout = ui::Layout::create();
    layout->setLayoutType(ui::Layout::LayoutType::VERTICAL);
    layout->setContentSize(Size(480, 320));
    scene->addChild(layout);
    for (int i = 0; i < count; ++i)
    {
        ui::Widget* widget = ui::Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(40, 2));
        layout->addChild(widget);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    scene->onEnter();
    scene->render(director->getRenderer());

    for (auto _ : state)
    {
        for (int i = 0; i < requestsPerFrame; ++i)
            layout->requestDoLayout();
        scene->render(director->getRenderer());
        // The managers each pass makes are autoreleased.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
    scene->onExit();
    scene->release();
}

void BM_VerticalLayoutFrameWithPassRequested(benchmark::State& state)
{
    layoutFrame(state, 3);
}
BENCHMARK(BM_VerticalLayoutFrameWithPassRequested)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_VerticalLayoutFrameWithoutPass(benchmark::State& state)
{
    layoutFrame(state, 0);
}
BENCHMARK(BM_VerticalLayoutFrameWithoutPass)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
