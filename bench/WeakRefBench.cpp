// What every destroyed object pays for weak links: a look at the link count while none exist, and
// a locked look-up while some do (any UI animation holds one per animated widget).

#include "kite/runtime/WeakRef.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace kite;

class Plain : public Ref
{
public:
    Plain() = default;
};

// Makes and frees 1000 objects; with the argument set, 100 weak links to other objects exist.
void BM_ObjectsMadeAndFreed(benchmark::State& state)
{
    std::vector<Plain*> linked;
    std::vector<std::unique_ptr<WeakRef<Plain>>> links;
    for (int i = 0; i < (state.range(0) ? 100 : 0); ++i)
    {
        linked.push_back(new Plain());
        links.push_back(std::make_unique<WeakRef<Plain>>(linked.back()));
    }
    for (auto _ : state)
    {
        for (int i = 0; i < 1000; ++i)
        {
            Plain* object = new Plain();
            benchmark::DoNotOptimize(object);
            object->release();
        }
    }
    for (Plain* object : linked)
        object->release();
}
BENCHMARK(BM_ObjectsMadeAndFreed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
