// CPU cost of a frame of a vertical list of 1,000 items, each a layout holding an image and a
// text, while a scroll moves it every frame and standing still, with the heap allocations made
// per frame. The list keeps every item as a child, so its frame grows with the item count. No-op
// GL back end: visiting, clipping and queueing are measured.

#include "bench/AllocationCounter.h"
#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/ListView.h"
#include "kite/ui/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace kite;

ui::ListView* listOfItems(int count)
{
    auto* list = ui::ListView::create();
    list->setContentSize(Size(320, 480));
    for (int i = 0; i < count; ++i)
    {
        auto* item = ui::Layout::create();
        item->setContentSize(Size(320, 40));
        auto* image = ui::ImageView::create("row", ui::Widget::TextureSource::SPRITE_FRAME);
        image->setPosition(Vec2(20, 20));
        item->addChild(image);
        auto* text = ui::Text::create("Item", "", 16);
        text->setPosition(Vec2(120, 20));
        item->addChild(text);
        list->pushBackCustomItem(item);
    }
    return list;
}

void listFrame(benchmark::State& state, bool moving)
{
    bench::useNoopGL();
    const auto count = static_cast<int>(state.range(0));
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(bench::whiteTexture(32), Rect(0, 0, 32, 32)), "row");
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    ui::ListView* list = listOfItems(count);
    scene->addChild(list);
    scene->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    scene->onEnter();
    // The first frame lays the items out.
    scene->render(director->getRenderer());

    const float dt = 1.0f / 60;
    bool towardsBottom = true;
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state)
    {
        if (moving)
        {
            // A long scroll from end to end, so the content moves every frame.
            if (!list->isAutoScrolling())
            {
                list->scrollToPercentVertical(towardsBottom ? 100 : 0, 60, false);
                towardsBottom = !towardsBottom;
            }
            list->update(dt);
        }
        scene->render(director->getRenderer());
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - allocationsBefore)
        / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    state.SetItemsProcessed(state.iterations() * count);
    scene->onExit();
    scene->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("row");
}

void BM_ListViewFrameMoving(benchmark::State& state)
{
    listFrame(state, true);
}
BENCHMARK(BM_ListViewFrameMoving)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ListViewFrameStill(benchmark::State& state)
{
    listFrame(state, false);
}
BENCHMARK(BM_ListViewFrameStill)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
