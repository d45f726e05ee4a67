// Scene-builder documents: loading 1 000 nodes (layers, sprites of one sheet, labels) from memory,
// against the studio node file of the same size (BM_NodeFileBuild); and one frame of a sequence
// moving all of them, against the same moves run by hand. No-op GL back end.

#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/actions/MoveTo.h"
#include "kite/editor-support/scene-builder/NodeLoaderLibrary.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/ActionManager.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/support/SbiWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using W = kite::test::SbiWriter;

// A sheet of one 8 x 8 frame "f.png", its texture given when it is added.
const std::string& sheetPath()
{
    static const std::string path =
        [] {
            const std::string written = std::string(P_tmpdir) + "/kite-scene-builder-bench.plist";
            std::ofstream(written)
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                   "<key>frames</key><dict><key>f.png</key><dict><key>frame</key>"
                   "<string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
                   "<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>"
                   "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
                   "</dict></plist>";
            kite::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                written, kite::bench::whiteTexture(8));
            return written;
        }();
    return path;
}

// 37 layers of 9 sprites and 18 labels under one root layer (1 000 nodes), each node moving
// 100 points right in the sequence "move".
std::shared_ptr<kite::Data> thousandNodes()
{
    static const std::string document = [] {
        const auto moving = [](W::Node node) {
            node.sequences[0] = {
                {"position", 0, {{0.0f, W::pair(0, 0)}, {10.0f, W::pair(100, 0)}}}};
            node.properties.push_back({0, "position", W::typedPair(0, 0, 0)});
            return node;
        };
        W::Node root{"KTLayer"};
        for (int group = 0; group < 37; ++group)
        {
            W::Node layer = moving(W::Node{"KTLayerColor", {{13, "color", W::color(9, 9, 9)}}});
            for (int member = 0; member < 26; ++member)
                layer.children.push_back(
                    member % 3 == 0
                        ? moving(W::Node{"KTSprite",
                                         {{10, "displayFrame", W::frame(sheetPath(), "f.png")}}})
                        : moving(W::Node{"KTLabelTTF", {{18, "string", W::text("x")}}}));
            root.children.push_back(layer);
        }
        return W::write(moving(root), {{10.0f, "move", 0}});
    }();
    auto data = std::make_shared<kite::Data>();
    data->copy(reinterpret_cast<const unsigned char*>(document.data()),
               static_cast<int64_t>(document.size()));
    return data;
}

kite::Node* load(scenebuilder::SBReader*& reader)
{
    reader = new scenebuilder::SBReader(scenebuilder::NodeLoaderLibrary::getInstance());
    return reader->loadFromData(thousandNodes(), nullptr, kite::Size(480, 320));
}

void BM_SceneBuilderLoad(benchmark::State& state)
{
    kite::bench::useNoopGL();
    for (auto _ : state)
    {
        scenebuilder::SBReader* reader = nullptr;
        benchmark::DoNotOptimize(load(reader));
        state.PauseTiming();
        reader->release();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneBuilderLoad)->Unit(benchmark::kMicrosecond);

// Every node of the tree, depth first.
template <class Visit>
void forEachNode(kite::Node* node, const Visit& visit)
{
    visit(node);
    for (auto* child : node->getChildren())
        forEachNode(child, visit);
}

// One frame of the running sequence; with `byHand` the same moves are MoveTo actions run directly.
void frameOfMoves(benchmark::State& state, bool byHand)
{
    kite::bench::useNoopGL();
    scenebuilder::SBReader* reader = nullptr;
    kite::Node* root = load(reader);
    root->retain();
    root->onEnter();
    const auto start = [&] {
        if (byHand)
            forEachNode(root, [](kite::Node* node) {
                node->stopAllActions();
                node->runAction(kite::MoveTo::create(10.0f, kite::Vec2(100, 0)));
            });
        else
            reader->getAnimationManager()->runAnimationsForSequenceNamed("move");
    };
    start();
    kite::ActionManager* actions = kite::Director::getInstance()->getActionManager();
    int frames = 0;
    for (auto _ : state)
    {
        actions->update(1.0f / 600);
        // Restart before the moves end, outside the timing.
        if (++frames == 5000)
        {
            state.PauseTiming();
            frames = 0;
            start();
            state.ResumeTiming();
        }
    }
    forEachNode(root, [](kite::Node* node) { node->stopAllActions(); });
    root->onExit();
    root->release();
    reader->release();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
}

void BM_SceneBuilderSequenceFrame(benchmark::State& state)
{
    frameOfMoves(state, false);
}
BENCHMARK(BM_SceneBuilderSequenceFrame)->Unit(benchmark::kMicrosecond);

void BM_SceneBuilderMoveToByHand(benchmark::State& state)
{
    frameOfMoves(state, true);
}
BENCHMARK(BM_SceneBuilderMoveToByHand)->Unit(benchmark::kMicrosecond);

} // namespace
