// Cost of loading a studio binary JSON file (the checks walk every node once) against one full
// walk of its nodes, names and values, on a stored file of about 10 000 nodes.

#include "kite/editor-support/studio/CsbLoader.h"
#include "tests/support/CsbWalk.h"
#include "tests/support/CsbWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A root array of 200 objects of one kind, 49 members each: 10 001 nodes.
const std::vector<char>& tenThousandNodes()
{
    static const std::vector<char> file = [] {
        std::string json = "[";
        for (int object = 0; object < 200; ++object)
        {
            json += object ? ",{" : "{";
            for (int member = 0; member < 49; ++member)
            {
                json += member ? "," : "";
                json += "\"key" + std::to_string(member) + "\":";
                json += member % 2 ? "\"text" + std::to_string(object) + "\""
                                   : std::to_string(object * member);
            }
            json += "}";
        }
        json += "]";
        std::vector<char> bytes;
        kite::test::CsbWriter::write(json, kite::test::CsbWriter::Body::Stored, bytes);
        return bytes;
    }();
    return file;
}

void BM_CsbLoad(benchmark::State& state)
{
    const std::vector<char>& file = tenThousandNodes();
    for (auto _ : state)
    {
        studio::CsbLoader loader;
        benchmark::DoNotOptimize(loader.readBinaryBuffer(file.data(), file.size()));
    }
}
BENCHMARK(BM_CsbLoad);

void BM_CsbWalk(benchmark::State& state)
{
    const std::vector<char>& file = tenThousandNodes();
    studio::CsbLoader loader;
    loader.readBinaryBuffer(file.data(), file.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(kite::test::walkCsbTree(loader, *loader.getRootNode()));
}
BENCHMARK(BM_CsbWalk);

} // namespace
