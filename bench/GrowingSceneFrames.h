#pragma once

#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace kite::bench {

// Renders one frame of `scene` per benchmark iteration, as a running scene. With `resize`, every
// child is first given `resize(child, grow)`, where `grow` cycles from 0 to 32 points. `count` is
// the number of items a frame processes; the scene is released at the end.
template <class Resize>
void renderGrowingFrames(benchmark::State& state, Scene* scene, int count, Resize&& resize,
                         bool resizeEachFrame)
{
    Director* director = Director::getInstance();
    scene->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // A running scene: its default camera draws.
    scene->onEnter();

    float grow = 0;
    for (auto _ : state)
    {
        if (resizeEachFrame)
        {
            grow = grow >= 32 ? 0 : grow + 1;
            for (Node* child : scene->getChildren())
                resize(child, grow);
        }
        scene->render(director->getRenderer());
    }
    state.SetItemsProcessed(state.iterations() * count);
    scene->onExit();
    scene->release();
}

} // namespace kite::bench
