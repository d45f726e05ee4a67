// CPU cost of one frame of a grid effect on a 32 x 24 grid: the effect's update of the mesh, then
// the node's capture and the grid's draw, on the no-op GL back end.

#include "bench/NoopGL.h"
#include "kite/actions/TurnOffTiles.h"
#include "kite/actions/Waves3D.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/NodeGrid.h"
#include "kite/scene/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kite;

void gridEffectFrame(benchmark::State& state, GridAction* effect)
{
    Director* director = Director::getInstance();
    NodeGrid* node = NodeGrid::create();
    node->retain();
    node->addChild(Sprite::create());
    effect->retain();
    effect->startWithTarget(node);
    PoolManager::getInstance()->getCurrentPool()->clear();

    float time = 0;
    for (auto _ : state)
    {
        time = time >= 1 ? 0 : time + 1.0f / 60;
        effect->update(time);
        node->visit(director->getRenderer(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
        director->getRenderer()->render();
    }
    effect->release();
    node->release();
}

void BM_Waves3DFrame(benchmark::State& state)
{
    bench::useNoopGL();
    gridEffectFrame(state, Waves3D::create(1, Size(32, 24), 2, 10));
}
BENCHMARK(BM_Waves3DFrame)->Unit(benchmark::kMicrosecond);

void BM_TurnOffTilesFrame(benchmark::State& state)
{
    bench::useNoopGL();
    gridEffectFrame(state, TurnOffTiles::create(1, Size(32, 24)));
}
BENCHMARK(BM_TurnOffTilesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
