// CPU cost of a frame of a sprite scene (visit, transforms, culling, batching) and of laying out
// label text, on the no-op GL back end so that only the engine's own work is measured.

#include "bench/BenchTextures.h"
#include "bench/NoopGL.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/DrawNode.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/text/Label.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kite;

using bench::useNoopGL;
using bench::whiteTexture;

// N sprites spread over the window, each turned a little every frame so that every transform is
// recomputed; batched puts them under one sprite batch node.
void spriteSceneFrame(benchmark::State& state, bool batched)
{
    useNoopGL();
    Director* director = Director::getInstance();
    const auto count = static_cast<int>(state.range(0));
    Texture2D* texture = whiteTexture();
    Scene* scene = Scene::create();
    scene->retain();
    Node* parent = batched ? static_cast<Node*>(SpriteBatchNode::createWithTexture(texture, count))
                           : Node::create();
    scene->addChild(parent);
    for (int i = 0; i < count; ++i)
    {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(
            Vec2(static_cast<float>(i % 480) * 2, static_cast<float>(i / 480 % 320) * 2));
        parent->addChild(sprite);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();

    float angle = 0;
    for (auto _ : state)
    {
        angle += 1;
        for (Node* sprite : parent->getChildren())
            sprite->setRotation(angle);
        scene->render(director->getRenderer());
    }
    state.SetItemsProcessed(state.iterations() * count);
    scene->release();
}

void BM_SpriteSceneFrame(benchmark::State& state)
{
    spriteSceneFrame(state, false);
}
BENCHMARK(BM_SpriteSceneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SpriteBatchSceneFrame(benchmark::State& state)
{
    spriteSceneFrame(state, true);
}
BENCHMARK(BM_SpriteBatchSceneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A paragraph laid out again after each change of text, wrapped to a width: glyphs are already in
// the atlas after the first round, so this is the layout itself.
void BM_LabelLayout(benchmark::State& state)
{
    useNoopGL();
    Director::getInstance();
    Label* label = Label::createWithTTF("", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18);
    if (label == nullptr)
    {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    label->retain();
    label->setMaxLineWidth(300);
    std::string texts[2];
    for (int i = 0; i < 20; ++i)
    {
        texts[0] += "The kite flies over the hills. ";
        texts[1] += "Stars drift across the sky! ";
    }
    std::size_t round = 0;
    for (auto _ : state)
    {
        label->setString(texts[round++ % 2]);
        benchmark::DoNotOptimize(label->getContentSize());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts[0].size()));
    label->release();
}
BENCHMARK(BM_LabelLayout)->Unit(benchmark::kMicrosecond);

// A draw node holding 10 000 dots, visited as a frame's root. Unchanged frames only queue and draw
// its one triangle command; redrawn frames clear it, add every dot again and upload the buffer.
void drawNodeFrame(benchmark::State& state, bool redraw)
{
    useNoopGL();
    Renderer* renderer = Director::getInstance()->getRenderer();
    constexpr int kDots = 10000;
    DrawNode* node = DrawNode::create();
    node->retain();
    auto drawDots = [node] {
        for (int i = 0; i < kDots; ++i)
            node->drawDot(Vec2(static_cast<float>(i % 480), static_cast<float>(i / 480 * 4)), 3,
                          Color4F(1, 0.5f, 0, 1));
    };
    drawDots();
    PoolManager::getInstance()->getCurrentPool()->clear();

    for (auto _ : state)
    {
        if (redraw)
        {
            node->clear();
            drawDots();
        }
        node->visit(renderer, Mat4::IDENTITY, 0);
        renderer->render();
    }
    state.SetItemsProcessed(state.iterations() * kDots);
    node->release();
}

void BM_DrawNodeUnchangedFrame(benchmark::State& state)
{
    drawNodeFrame(state, false);
}
BENCHMARK(BM_DrawNodeUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawNodeRedrawnFrame(benchmark::State& state)
{
    drawNodeFrame(state, true);
}
BENCHMARK(BM_DrawNodeRedrawnFrame)->Unit(benchmark::kMicrosecond);

} // namespace
