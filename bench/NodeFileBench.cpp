// Cost of building a studio node file of 1 000 nodes from memory, against the share of it spent on
// the checks: the whole-file verification and each node's options check by its reader.

#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/PoolManager.h"
#include "tests/support/CsbFileWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// 20 groups of 49 nodes under a root: 1 000 nodes with every common option and a layout
// component, plain and single nodes in turn.
const std::string& thousandNodes()
{
    static const std::string file = [] {
        kite::CSLoader::getInstance();
        kite::test::CsbFileWriter writer;
        const auto options = [&](const char* reader, int index) {
            return writer.options(reader, R"(<X Name="node)" + std::to_string(index)
                                              + R"(" ActionTag="7" Tag="3" ZOrder="2" Alpha="200"
                UserData="k=v" RotationSkewX="30" HorizontalEdge="LeftEdge" LeftMargin="4">
              <Position X="10" Y="20"/><Scale ScaleX="1" ScaleY="2"/>
              <AnchorPoint ScaleX="0.5" ScaleY="0"/><CColor A="255" R="30" G="0" B="0"/>
              <Size X="64" Y="32"/></X>)");
        };
        std::vector<kite::test::CsbFileWriter::Tree> groups;
        for (int group = 0; group < 20; ++group)
        {
            std::vector<kite::test::CsbFileWriter::Tree> members;
            for (int member = 0; member < 48; ++member)
            {
                const bool single = member % 2 != 0;
                members.push_back(writer.node(
                    single ? "SingleNode" : "Node",
                    options(single ? "SingleNodeReader" : "NodeReader", group * 49 + member)));
            }
            groups.push_back(writer.node("Node", options("NodeReader", group), members));
        }
        return writer.finish(writer.node("Node", options("NodeReader", 1000), groups));
    }();
    return file;
}

const unsigned char* bytesOf(const std::string& file)
{
    return reinterpret_cast<const unsigned char*>(file.data());
}

void BM_NodeFileBuild(benchmark::State& state)
{
    const std::string& file = thousandNodes();
    kite::CSLoader* loader = kite::CSLoader::getInstance();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            loader->nodeWithFlatBuffersBuffer(bytesOf(file), file.size(), "bench.csb", nullptr));
        state.PauseTiming();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NodeFileBuild)->Unit(benchmark::kMicrosecond);

// The checks the build runs, alone: the file, then each node's options through its reader.
bool optionsPass(const flatbuffers::NodeTree* tree, const std::string& file)
{
    auto* reader = dynamic_cast<studio::NodeReaderProtocol*>(
        kite::ObjectFactory::getInstance()->createObject(tree->className()->str() + "Reader"));
    flatbuffers::Verifier verifier(bytesOf(file), file.size());
    bool pass = reader
                && reader->verifyOptions(verifier, reinterpret_cast<const flatbuffers::Table*>(
                                                       tree->options()->readerOptions()));
    for (const flatbuffers::NodeTree* child : *tree->children())
        pass = optionsPass(child, file) && pass;
    return pass;
}

void BM_NodeFileChecks(benchmark::State& state)
{
    const std::string& file = thousandNodes();
    for (auto _ : state)
    {
        flatbuffers::Verifier verifier(bytesOf(file), file.size());
        bool pass = verifier.VerifyBuffer<flatbuffers::NodeFile>(nullptr);
        pass = pass
               && optionsPass(
                   flatbuffers::GetRoot<flatbuffers::NodeFile>(file.data())->objectData(), file);
        benchmark::DoNotOptimize(pass);
    }
}
BENCHMARK(BM_NodeFileChecks)->Unit(benchmark::kMicrosecond);

} // namespace
