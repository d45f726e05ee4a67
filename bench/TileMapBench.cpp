// CPU cost of a frame of a 128 x 128 tile map of 8 x 8 tiles, 16,384 tiles (as many as a sprite
// batch holds), on the no-op GL back end: the classic map and the fast map scrolled one point per
// frame (update, culling, draw), and the fast map standing still, which culls nothing again.

#include "bench/DirectorView.h"
#include "kite/platform/Image.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/tilemaps/experimental/TMXTiledMap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kite;

constexpr int kSide = 128;

// The map's XML, its tileset image written beside the process's other temporary files.
const std::string& mapXml()
{
    static const std::string xml = [] {
        const std::string image = "/tmp/kite-bench-tiles-" + std::to_string(getpid()) + ".png";
        std::vector<unsigned char> pixels(32 * 8 * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i * 37);
        Image picture;
        picture.initWithRawData(pixels.data(), ssize_t(pixels.size()), 32, 8, 8);
        picture.saveToFile(image, false);
        std::string tiles;
        for (int cell = 0; cell < kSide * kSide; ++cell)
            tiles += "<tile gid=\"" + std::to_string(1 + cell % 4) + "\"/>";
        const std::string side = std::to_string(kSide);
        return "<map orientation=\"orthogonal\" width=\"" + side + "\" height=\"" + side
               + "\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" tilewidth=\"8\" "
                 "tileheight=\"8\"><image source=\""
               + image + "\"/></tileset><layer name=\"l\" width=\"" + side + "\" height=\"" + side
               + "\"><data>" + tiles + "</data></layer></map>";
    }();
    return xml;
}

// One frame per iteration of a running scene holding the map, drawn by its camera: the map moves
// left by a point when `scrolling`, wrapping after a screen's width of the map.
void mapFrame(benchmark::State& state, Node* map, bool scrolling)
{
    Director* director = Director::getInstance();
    if (map == nullptr)
    {
        state.SkipWithError("the map did not load");
        return;
    }
    Scene* scene = Scene::create();
    scene->addChild(map);
    scene->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    scene->onEnter();
    int offset = 0;
    for (auto _ : state)
    {
        if (scrolling)
        {
            offset = offset >= kSide * 8 - 960 ? 0 : offset + 1;
            map->setPosition(float(-offset), 0);
        }
        scene->render(director->getRenderer());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    scene->onExit();
    scene->release();
}

void BM_ClassicTileMapScrollingFrame(benchmark::State& state)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
        return state.SkipWithError("no headless GL context");
    mapFrame(state, TMXTiledMap::createWithXML(mapXml(), ""), true);
}
BENCHMARK(BM_ClassicTileMapScrollingFrame)->Unit(benchmark::kMicrosecond);

void BM_FastTileMapScrollingFrame(benchmark::State& state)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
        return state.SkipWithError("no headless GL context");
    mapFrame(state, experimental::TMXTiledMap::createWithXML(mapXml(), ""), true);
}
BENCHMARK(BM_FastTileMapScrollingFrame)->Unit(benchmark::kMicrosecond);

void BM_FastTileMapStillFrame(benchmark::State& state)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
        return state.SkipWithError("no headless GL context");
    mapFrame(state, experimental::TMXTiledMap::createWithXML(mapXml(), ""), false);
}
BENCHMARK(BM_FastTileMapStillFrame)->Unit(benchmark::kMicrosecond);

} // namespace
