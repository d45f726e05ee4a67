// Cost of freeing nodes that each hold a touch listener, as a screen of buttons goes away: each
// node takes its listener out of the dispatcher as it is freed. The lists were handed to a dispatch
// first, as they are in a running game, and the nodes go from the last listed to the first, as
// children freed first-added first meet a list sorted with the node drawn last first.

#include "bench/NoopGL.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kite;

void BM_FreeNodesWithListeners(benchmark::State& state)
{
    bench::useNoopGL();
    const auto count = static_cast<int>(state.range(0));
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<Node*> nodes;
        for (int i = 0; i < count; ++i)
        {
            Node* node = Node::create();
            node->retain();
            nodes.push_back(node);
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
            dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        }
        dispatcher->setEnabled(true);
        EventCustom sort(EventListenerTouchOneByOne::LISTENER_ID);
        dispatcher->dispatchEvent(&sort);
        PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();

        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
            (*node)->release();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_FreeNodesWithListeners)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
