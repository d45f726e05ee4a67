// Cost of building a studio scene file of 1 000 game objects, each with a sprite render component
// of one cached texture, from JSON text and from its binary twin. Compare with BM_NodeFileBuild
// (1 000 nodes from a node file) of the same run. No-op GL back end.

#include "bench/NoopGL.h"
#include "kite/editor-support/studio/SceneReader.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "kite/frame/Director.h"
#include "kite/platform/Image.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"
#include "tests/support/SceneFileWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Writer = kite::test::SceneFileWriter;

const std::string& folder()
{
    static const std::string path = std::string(P_tmpdir) + "/kite-scene-file-bench-";
    return path;
}

// The scene as "<folder>scene.json" and "<folder>scene.csb". The binary form holds at most 255
// children per list, so the 1 000 sprites sit in 8 groups of 125; the picture is cached once.
void writeScene()
{
    static const bool written = [] {
        const std::vector<unsigned char> pixels(8 * 8 * 4, 255);
        kite::Image image;
        image.initWithRawData(pixels.data(), ssize_t(pixels.size()), 8, 8, 8);
        image.saveToFile(folder() + "white.png", false);
        kite::Director::getInstance()->getTextureCache()->addImage(folder() + "white.png");

        Writer::GameObject root;
        for (int group = 0; group < 8; ++group)
        {
            Writer::GameObject parent;
            for (int member = 0; member < 125; ++member)
            {
                Writer::GameObject object;
                object.attributes = {{"x", std::to_string(member)},
                                     {"y", std::to_string(group)},
                                     {"objecttag", std::to_string(group * 125 + member)},
                                     {"name", "\"sprite\""},
                                     {"scalex", "2"},
                                     {"rotation", "10"}};
                object.components = {{"KTSprite", "s", true, folder() + "white.png"}};
                parent.children.push_back(object);
            }
            root.children.push_back(parent);
        }
        const std::string json = Writer::json(root);
        std::ofstream(folder() + "scene.json", std::ios::binary) << json;
        const std::vector<char> binary = Writer::binary(json);
        std::ofstream(folder() + "scene.csb", std::ios::binary)
            .write(binary.data(), std::streamsize(binary.size()));
        return true;
    }();
    (void)written;
}

int countNodes(kite::Node* node)
{
    int count = 1;
    for (kite::Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

void buildScene(benchmark::State& state, const char* extension)
{
    kite::bench::useNoopGL();
    writeScene();
    studio::SceneReader* reader = studio::SceneReader::getInstance();
    const std::string file = folder() + "scene" + extension;
    // Nodes built, the root and the sprites included: 1 + 8 + 1 000 objects + 1 000 sprites.
    kite::Node* root = reader->createNodeWithSceneFile(file);
    state.counters["nodes"] = root ? countNodes(root) : 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(reader->createNodeWithSceneFile(file));
        state.PauseTiming();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    studio::TriggerMng::destroyInstance();
}

void BM_SceneFileBuildJson(benchmark::State& state)
{
    buildScene(state, ".json");
}
BENCHMARK(BM_SceneFileBuildJson)->Unit(benchmark::kMicrosecond);

void BM_SceneFileBuildBinary(benchmark::State& state)
{
    buildScene(state, ".csb");
}
BENCHMARK(BM_SceneFileBuildBinary)->Unit(benchmark::kMicrosecond);

} // namespace
