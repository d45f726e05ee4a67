// CPU cost of a frame of a running sprite scene (update, visit, transforms, culling, batching, upload)
// on the no-op GL back end, so that only the engine's own work is measured, and on Mesa; of laying
// out label text; and of a frame of many labels whose text changes every frame.

#include "bench/AllocationCounter.h"
#include "bench/DirectorView.h"
#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/DrawNode.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/text/Label.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace kite;

using bench::Backend;
using bench::useDirectorView;
using bench::useNoopGL;
using bench::whiteTexture;

// Runs the scene and draws its first frame, so that the measured frames start from a drawn one with
// no autoreleased objects pending.
void startScene(Director* director, Scene* scene)
{
    director->runWithScene(scene);
    director->drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

// Leaves the benchmark's scene for an empty one, so that its nodes go before the next benchmark.
void endScene(Director* director)
{
    director->popToRootScene();
    director->replaceScene(Scene::create());
    director->drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

// A running scene of N sprites over the window, every sprite moved every frame, drawn as the
// Director draws a frame: update, visit with the scene's camera, transforms, culling, batching,
// vertex upload and the end of the frame. Batched puts the sprites under one sprite batch node.
// "allocs_per_frame" counts heap allocations inside the measured frames.
void spriteSceneFrame(benchmark::State& state, bool batched, Backend backend)
{
    if (!useDirectorView(backend))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    Director* director = Director::getInstance();
    const auto count = static_cast<int>(state.range(0));
    Texture2D* texture = whiteTexture();
    Scene* scene = Scene::create();
    Node* parent = batched ? static_cast<Node*>(SpriteBatchNode::createWithTexture(texture, count))
                           : Node::create();
    scene->addChild(parent);
    std::vector<Node*> sprites;
    for (int i = 0; i < count; ++i)
    {
        Sprite* sprite = Sprite::createWithTexture(texture);
        parent->addChild(sprite);
        sprites.push_back(sprite);
    }
    startScene(director, scene);

    int frame = 0;
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state)
    {
        ++frame;
        for (int i = 0; i < count; ++i)
            sprites[static_cast<std::size_t>(i)]->setPosition(
                static_cast<float>((i * 7 + frame) % 960),
                static_cast<float>((i * 13 + frame * 3) % 640));
        director->drawScene();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - allocationsBefore)
        / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    state.counters["draw_calls"] = static_cast<double>(director->getRenderer()->getDrawnBatches());
    state.SetItemsProcessed(state.iterations() * count);
    endScene(director);
}

void BM_SpriteSceneFrame(benchmark::State& state)
{
    spriteSceneFrame(state, false, Backend::Noop);
}
BENCHMARK(BM_SpriteSceneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SpriteBatchSceneFrame(benchmark::State& state)
{
    spriteSceneFrame(state, true, Backend::Noop);
}
BENCHMARK(BM_SpriteBatchSceneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SpriteSceneFrameMesa(benchmark::State& state)
{
    spriteSceneFrame(state, false, Backend::Mesa);
}
BENCHMARK(BM_SpriteSceneFrameMesa)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SpriteBatchSceneFrameMesa(benchmark::State& state)
{
    spriteSceneFrame(state, true, Backend::Mesa);
}
BENCHMARK(BM_SpriteBatchSceneFrameMesa)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

// A score board as the text sample shows it: N labels of 16 px, each given a new number every frame,
// laid out and drawn in one Director frame. Reported per label.
void labelsFrame(benchmark::State& state, Backend backend)
{
    if (!useDirectorView(backend))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    Director* director = Director::getInstance();
    const auto count = static_cast<int>(state.range(0));
    Scene* scene = Scene::create();
    std::vector<Label*> labels;
    for (int i = 0; i < count; ++i)
    {
        Label* label =
            Label::createWithTTF("", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
        if (label == nullptr)
        {
            state.SkipWithError("DejaVu Sans is not installed");
            return;
        }
        label->setAnchorPoint(Vec2(0, 1));
        label->setPosition(static_cast<float>(i % 8 * 120),
                           static_cast<float>(640 - i / 8 % 40 * 16));
        scene->addChild(label);
        labels.push_back(label);
    }
    startScene(director, scene);

    int frame = 0;
    std::string text;
    for (auto _ : state)
    {
        ++frame;
        for (int i = 0; i < count; ++i)
        {
            text = "score " + std::to_string((frame * 7 + i * 13) % 100000);
            labels[static_cast<std::size_t>(i)]->setString(text);
        }
        director->drawScene();
    }
    state.counters["ns_per_label"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = static_cast<double>(director->getRenderer()->getDrawnBatches());
    endScene(director);
}

void BM_LabelsChangingFrame(benchmark::State& state)
{
    labelsFrame(state, Backend::Noop);
}
BENCHMARK(BM_LabelsChangingFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_LabelsChangingFrameMesa(benchmark::State& state)
{
    labelsFrame(state, Backend::Mesa);
}
BENCHMARK(BM_LabelsChangingFrameMesa)->Arg(500)->Unit(benchmark::kMicrosecond);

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
