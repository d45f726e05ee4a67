// Loading a large sprite sheet and looking its frames up by name, on the no-op GL back end.

#include "kite/platform/GLDispatch.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/render/Configuration.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kite;

// The grid must hold every frame: 32 columns of 8 give a side of 256, and a square sheet has room
// for 32 rows, so 1 024 frames at most. The last frame, 999, sits in column 7 of row 31, at (56,
// 248). A larger kFrames needs more columns too.
constexpr int kFrames = 1000;
constexpr int kColumns = 32;
constexpr int kCell = 8;

// The caller owns the reference from new and must release it; as it is not autoreleased, clearing
// the pool leaves the texture alive for the whole run.
Texture2D* sheetTexture()
{
    GLDispatch::useNoopGL();
    Configuration::getInstance()->gatherGPUInfo();
    // State remembered from a back end used earlier in the process would not match the one just
    // chosen.
    GLStateCache::invalidateStateCache();
    const int side = kColumns * kCell;
    static const std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4), 255);
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                          Texture2D::PixelFormat::RGBA8888, side, side, Size(side, side));
    return texture;
}

std::string frameName(int index)
{
    return "frame_" + std::to_string(index) + ".png";
}

// A format-2 sheet of kFrames 8 x 8 frames in rows of kColumns.
std::string sheetText()
{
    std::string frames;
    for (int i = 0; i < kFrames; ++i)
    {
        // Evaluated left to right, as (i % kColumns) * kCell: frame 33 lies at x = 8, y = 8.
        const std::string x = std::to_string(i % kColumns * kCell);
        const std::string y = std::to_string(i / kColumns * kCell);
        frames += "<key>" + frameName(i) + "</key><dict><key>frame</key><string>{{" + x + "," + y
                  + "},{8,8}}</string><key>offset</key><string>{0,0}</string>"
                  + "<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>"
           + frames
           + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
             "</dict></plist>";
}

void loadSheet(benchmark::State& state)
{
    Texture2D* texture = sheetTexture();
    const std::string text = sheetText();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (auto _ : state)
    {
        cache->addSpriteFramesWithFileContent(text, texture);
        // Emptying the cache and the pool is kept out of the timing, and lets each round add all
        // the names afresh.
        state.PauseTiming();
        cache->removeSpriteFrames();
        PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
    // The cache is a singleton, so its frames would otherwise carry over into the next benchmark.
    SpriteFrameCache::destroyInstance();
    texture->release();
}
BENCHMARK(loadSheet)->Unit(benchmark::kMillisecond);

void lookUpFramesByName(benchmark::State& state)
{
    Texture2D* texture = sheetTexture();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFileContent(sheetText(), texture);
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Names are built beforehand so that the loop times lookups, not string formatting.
    std::vector<std::string> names;
    for (int i = 0; i < kFrames; ++i)
        names.push_back(frameName(i));

    for (auto _ : state)
    {
        // One iteration asks for each of the 1 000 names 100 times, so the reported time is for
        // 100 000 lookups; the item rate gives the cost of one.
        for (int i = 0; i < 100000; ++i)
            benchmark::DoNotOptimize(cache->getSpriteFrameByName(names[i % kFrames]));
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    SpriteFrameCache::destroyInstance();
    texture->release();
}
BENCHMARK(lookUpFramesByName)->Unit(benchmark::kMillisecond);

} // namespace
