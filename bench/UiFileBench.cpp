// Cost of loading one studio UI file of 500 panels, five levels deep, with solid and gradient
// backgrounds, into a widget tree: from its JSON form and from its binary JSON twin. Each load
// reads the file, parses or checks it, and builds every panel. No-op GL back end.

#include "bench/NoopGL.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/ui/Widget.h"
#include "tests/support/CsbWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kPanels = 500;
// Children per panel at each level below the root: 1 + 4 + 16 + 80 + 400 would be 501.
const int kFanOut[] = {4, 4, 5, 5};
const int kLevels = 5;

std::string panel(int index, const std::string& children)
{
    const bool gradient = index % 2 == 1;
    const std::string n = std::to_string(index);
    return "{\"classname\":\"Panel\",\"options\":{\"name\":\"panel" + n + "\",\"tag\":" + n
           + ",\"actiontag\":" + n + ",\"width\":" + std::to_string(20 + index % 40)
           + ",\"height\":" + std::to_string(10 + index % 30)
           + ",\"x\":" + std::to_string(index % 17) + ",\"y\":" + std::to_string(index % 13)
           + ",\"colorType\":" + (gradient ? "2" : "1")
           + ",\"bgColorOpacity\":255,\"bgColorR\":" + std::to_string(index % 256)
           + ",\"bgColorG\":40,\"bgColorB\":0,\"bgStartColorR\":255,\"bgStartColorG\":255,"
             "\"bgStartColorB\":255,\"bgEndColorR\":0,\"bgEndColorG\":0,\"bgEndColorB\":0,"
             "\"vectorX\":0,\"vectorY\":-0.5,\"layoutType\":0,\"clipAble\":false},"
             "\"children\":["
           + children + "]}";
}

// The tree depth first, numbering panels as they are opened, until the budget is spent.
std::string subtree(int level, int& made)
{
    const int index = made++;
    std::string children;
    if (level + 1 < kLevels)
        for (int child = 0; child < kFanOut[level] && made < kPanels; ++child)
            children += (children.empty() ? "" : ",") + subtree(level + 1, made);
    return panel(index, children);
}

// The JSON file and its binary twin, in a folder of their own for the life of the process.
struct UiFiles
{
    std::string json;
    std::string binary;
};

const UiFiles& uiFiles()
{
    static const UiFiles files = [] {
        char folder[] = "/tmp/kite-ui-bench-XXXXXX";
        if (!mkdtemp(folder))
            return UiFiles{};
        int made = 0;
        const std::string text = "{\"version\":\"1.6.0.0\",\"designWidth\":960,"
                                 "\"designHeight\":640,\"widgetTree\":"
                                 + subtree(0, made) + "}";
        UiFiles written{std::string(folder) + "/hud.json", std::string(folder) + "/hud.csb"};
        std::ofstream(written.json, std::ios::binary) << text;
        std::vector<char> bytes;
        kite::test::CsbWriter::write(text, kite::test::CsbWriter::Body::Stored, bytes);
        std::ofstream(written.binary, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
        return written;
    }();
    // Registered once the files exist, so that it runs before they are destroyed.
    static const int removal = std::atexit([] {
        std::remove(uiFiles().json.c_str());
        std::remove(uiFiles().binary.c_str());
        const std::string& json = uiFiles().json;
        rmdir(json.substr(0, json.rfind('/')).c_str());
    });
    (void)removal;
    return files;
}

int panelsIn(kite::Node* node)
{
    int panels = 1;
    for (kite::Node* child : node->getChildren())
        panels += panelsIn(child);
    return panels;
}

void loadUiFile(benchmark::State& state, bool binary)
{
    kite::bench::useNoopGL();
    const UiFiles& files = uiFiles();
    studio::GUIReader* reader = studio::GUIReader::getInstance();
    auto load = [&] {
        return binary ? reader->widgetFromBinaryFile(files.binary.c_str())
                      : reader->widgetFromJsonFile(files.json.c_str());
    };
    kite::ui::Widget* whole = load();
    if (!whole || panelsIn(whole) != kPanels)
    {
        state.SkipWithError("the UI file did not load whole");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(load());
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations() * kPanels);
}

void BM_UiFileFromJson(benchmark::State& state)
{
    loadUiFile(state, false);
}
BENCHMARK(BM_UiFileFromJson)->Unit(benchmark::kMillisecond);

void BM_UiFileFromBinary(benchmark::State& state)
{
    loadUiFile(state, true);
}
BENCHMARK(BM_UiFileFromBinary)->Unit(benchmark::kMillisecond);

} // namespace
