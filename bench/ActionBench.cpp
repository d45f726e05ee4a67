// Cost of the easing curves and of a frame of eased actions through the ActionManager.

#include "kite/scene/ActionManager.h"
#include "kite/actions/EaseSineInOut.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/TweenFunction.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kite;

// Every kind the dispatcher knows, from Custom (-1) to BounceInOut (30), over a sweep of times.
void BM_TweenToEveryKind(benchmark::State& state)
{
    const float params[8] = {0.3f, 0.1f, 0, 0.4f, 0, 0.6f, 0, 0.9f};
    for (auto _ : state)
    {
        float sum = 0;
        for (int kind = TweenFunction::Custom; kind <= TweenFunction::BounceInOut; ++kind)
        {
            for (float time = 0; time <= 1.0f; time += 0.125f)
                sum += TweenFunction::tweenTo(time, kind, params);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 32 * 9);
}
BENCHMARK(BM_TweenToEveryKind);

// One frame of N nodes, each running a sine-eased move that lasts far longer than the run.
void BM_EasedMovesFrame(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    auto* manager = new ActionManager();
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i)
    {
        Node* node = Node::create();
        node->retain();
        nodes.push_back(node);
        manager->addAction(EaseSineInOut::create(MoveBy::create(1e6f, Vec2(100, 50))), node, false);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();

    for (auto _ : state)
        manager->update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);

    manager->release();
    for (Node* node : nodes)
        node->release();
}
BENCHMARK(BM_EasedMovesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
