// CPU cost of frames of motion streaks and of stencil clipping nodes, on the no-op GL back end so
// that only the engine's own work is measured.

#include "bench/WhiteTexture.h"
#include "bench/NoopGL.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/ClippingNode.h"
#include "kite/scene/MotionStreak.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace kite;

using bench::useNoopGL;
using bench::whiteTexture;

// 20 streaks of 2 seconds' fade (122 points once full), each head moving every frame.
void BM_MotionStreakFrame(benchmark::State& state)
{
    useNoopGL();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    scene->retain();
    for (int i = 0; i < 20; ++i)
        scene->addChild(MotionStreak::create(2, 1, 8, Color3B(255, 255, 255), whiteTexture()));
    PoolManager::getInstance()->getCurrentPool()->clear();
    float t = 0;
    auto step = [&] {
        t += 1.0f / 60;
        int i = 0;
        for (Node* node : scene->getChildren())
        {
            node->setPosition(200 + 150 * std::cos(t * 3 + float(i)), 160 + 100 * std::sin(t * 2));
            node->update(1.0f / 60);
            ++i;
        }
    };
    for (int frame = 0; frame < 200; ++frame)
        step();
    for (auto _ : state)
    {
        step();
        scene->render(director->getRenderer());
    }
    scene->release();
}
BENCHMARK(BM_MotionStreakFrame)->Unit(benchmark::kMicrosecond);

// 10 clipping nodes, each with a sprite stencil and a sprite child.
void BM_ClippingNodeFrame(benchmark::State& state)
{
    useNoopGL();
    Director* director = Director::getInstance();
    Texture2D* texture = whiteTexture();
    Scene* scene = Scene::create();
    scene->retain();
    for (int i = 0; i < 10; ++i)
    {
        Sprite* stencil = Sprite::createWithTexture(texture);
        stencil->setScale(20);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(i % 2 ? 1.0f : 0.5f);
        Sprite* child = Sprite::createWithTexture(texture);
        child->setScale(30);
        clip->addChild(child);
        clip->setPosition(float(i * 40), 100);
        scene->addChild(clip);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    float angle = 0;
    for (auto _ : state)
    {
        // Moving content, as a game's, so that every clipping node is visited again.
        angle += 1;
        for (Node* clip : scene->getChildren())
            clip->setRotation(angle);
        scene->render(director->getRenderer());
    }
    scene->release();
}
BENCHMARK(BM_ClippingNodeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
