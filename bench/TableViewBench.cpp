// CPU cost of a frame of a long table view whose content moves every frame, as while flung: the
// cells that leave are recycled and those that enter are taken from the free queue. No-op GL back
// end: scrolling, recycling, visiting and queueing are measured.

#include "bench/NoopGL.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/Scene.h"
#include "kite/ui/controls/TableView.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace kite;
using extension::TableView;
using extension::TableViewCell;

constexpr ssize_t kCells = 10000;
constexpr float kCellHeight = 40;
constexpr float kViewHeight = 480;

// Rows 40 high; a new cell (a coloured band) only when no free one is queued.
class BandSource : public extension::TableViewDataSource
{
public:
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(320, kCellHeight); }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (!cell)
        {
            cell = TableViewCell::create();
            cell->addChild(LayerColor::create(Color4B(40, 90, 160, 255), 320, kCellHeight - 2));
            ++made;
        }
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return kCells; }

    int made = 0;
};

void BM_TableViewFlungFrame(benchmark::State& state)
{
    bench::useNoopGL();
    Director* director = Director::getInstance();
    BandSource source;
    Scene* scene = Scene::create();
    scene->retain();
    TableView* table = TableView::create(&source, Size(320, kViewHeight));
    scene->addChild(table);
    table->reloadData();
    PoolManager::getInstance()->getCurrentPool()->clear();
    scene->onEnter();

    const float lowest = table->minContainerOffset().y;
    float offset = lowest;
    ssize_t mostCells = 0;
    for (auto _ : state)
    {
        // 13 points a frame, a quick fling's pace, wrapping at the top.
        offset = offset + 13 > 0 ? lowest : offset + 13;
        table->setContentOffset(Vec2(0, offset));
        scene->render(director->getRenderer());
        mostCells = std::max(mostCells, table->getUsedCellCount() + table->getFreeCellCount());
    }
    state.counters["cells_alive_most"] = static_cast<double>(mostCells);
    state.counters["cells_made"] = source.made;
    scene->onExit();
    scene->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_TableViewFlungFrame)->Unit(benchmark::kMicrosecond);

} // namespace
