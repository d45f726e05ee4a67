// Cost of building a studio node file of 1 000 sprites and panels from memory, against the share
// of it spent on the checks (the whole-file verification and each node's options check by its
// reader), and against the same tree from a JSON node file and from an editor document. No-op GL back end; the sprites' frame comes from a sheet cached beforehand.

#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/support/CsbFileWriter.h"
#include "tests/support/CsdDocumentWriter.h"
#include "tests/support/JsonNodeFileWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A sheet of one 8 x 8 frame "f.png", its texture given when it is added.
const std::string& sheetPath()
{
    static const std::string path =
        [] {
            const std::string written = std::string(P_tmpdir) + "/kite-node-file-bench.plist";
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

// A root over 37 panels of 13 panels and 13 sprites each: 1 000 nodes with every common option and
// a layout component, as an editor document describes them.
const kite::test::NodeElement& thousandSpritesAndPanelsElements()
{
    static const kite::test::NodeElement root = [] {
        kite::CSLoader::getInstance();
        const auto element = [](bool sprite, int index) {
            const std::string common = "Name=\"node" + std::to_string(index)
                                       + R"(" ActionTag="7" Tag="3" ZOrder="2" Alpha="200"
                UserData="k=v" RotationSkewX="30" HorizontalEdge="LeftEdge" LeftMargin="4">
              <Position X="10" Y="20"/><Scale ScaleX="1" ScaleY="2"/>
              <AnchorPoint ScaleX="0.5" ScaleY="0"/><CColor A="255" R="30" G="0" B="0"/>
              <Size X="64" Y="32"/>)";
            return sprite ? kite::test::NodeElement(
                       "SpriteObjectData", "<X " + common + R"(<FileData Path="f.png" Plist=")"
                                               + sheetPath() + R"(" Type="PlistSubImage"/></X>)")
                          : kite::test::NodeElement("PanelObjectData",
                                                    "<X ClipAble=\"True\" " + common
                                                        + "<SingleColor A=\"255\" R=\"9\" "
                                                          "G=\"9\" B=\"9\"/></X>");
        };
        kite::test::NodeElement top = element(false, 1000);
        for (int group = 0; group < 37; ++group)
        {
            kite::test::NodeElement panel = element(false, group);
            for (int member = 0; member < 26; ++member)
                panel.children.push_back(element(member % 2 != 0, group * 27 + member));
            top.children.push_back(panel);
        }
        return top;
    }();
    return root;
}

// The 1 000 nodes as a node file.
const std::string& thousandSpritesAndPanels()
{
    static const std::string file = [] {
        kite::test::CsbFileWriter writer;
        return writer.finish(writer.tree(thousandSpritesAndPanelsElements()));
    }();
    return file;
}

// Times build, each tree it makes dropped outside the timing.
template <class Build>
void timeBuilds(benchmark::State& state, Build build)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(build());
        state.PauseTiming();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
}

const unsigned char* bytesOf(const std::string& file)
{
    return reinterpret_cast<const unsigned char*>(file.data());
}

void BM_NodeFileBuild(benchmark::State& state)
{
    kite::bench::useNoopGL();
    const std::string& file = thousandSpritesAndPanels();
    kite::CSLoader* loader = kite::CSLoader::getInstance();
    // Nodes in the tree built, the root included: every node of the file should be there.
    int built = 1;
    loader->nodeWithFlatBuffersBuffer(bytesOf(file), file.size(), "bench.csb",
                                      [&built](kite::Ref*) { ++built; });
    state.counters["nodes"] = built;
    timeBuilds(state, [&] {
        return loader->nodeWithFlatBuffersBuffer(bytesOf(file), file.size(), "bench.csb", nullptr);
    });
}
BENCHMARK(BM_NodeFileBuild)->Unit(benchmark::kMicrosecond);

// The same 1,000 sprites and panels as a JSON node file.
const std::string& thousandSpritesAndPanelsAsJson()
{
    static const std::string file = [] {
        using Node = kite::test::JsonNodeFileWriter::Node;
        const auto node = [](bool sprite, int index) {
            const std::string common = "\"name\": \"node" + std::to_string(index)
                                       + R"(", "actionTag": 7, "tag": 3, "ZOrder": 2,
                "opacity": 200, "rotationSkewX": 30, "x": 10, "y": 20, "scaleY": 2,
                "anchorPointY": 0, "colorR": 30, "colorG": 0, "colorB": 0, "width": 64,
                "height": 32, "visible": true)";
            return sprite ? Node("Sprite", common + R"(, "fileName": "f.png")")
                          : Node("Panel", common + R"(, "classname": "Panel", "clipAble": true,
                                  "bgColorR": 9, "bgColorG": 9, "bgColorB": 9)");
        };
        Node root = node(false, 1000);
        for (int group = 0; group < 37; ++group)
        {
            Node panel = node(false, group);
            for (int member = 0; member < 26; ++member)
                panel.children.push_back(node(member % 2 != 0, group * 27 + member));
            root.children.push_back(panel);
        }
        return kite::test::JsonNodeFileWriter().sheet(sheetPath()).finish(root);
    }();
    return file;
}

void BM_JsonNodeFileBuild(benchmark::State& state)
{
    kite::bench::useNoopGL();
    const std::string& file = thousandSpritesAndPanelsAsJson();
    kite::CSLoader* loader = kite::CSLoader::getInstance();
    loader->setJsonPath("");
    timeBuilds(state, [&] { return loader->loadNodeWithContent(file); });
}
BENCHMARK(BM_JsonNodeFileBuild)->Unit(benchmark::kMicrosecond);

// The same 1,000 sprites and panels as an editor document, converted and built as the editor's
// preview does.
void BM_SourceDocumentBuild(benchmark::State& state)
{
    kite::bench::useNoopGL();
    static const std::string path = [] {
        const std::string written = std::string(P_tmpdir) + "/kite-node-file-bench.csd";
        std::ofstream(written) << kite::test::CsdDocumentWriter().finish(
            thousandSpritesAndPanelsElements());
        return written;
    }();
    kite::CSLoader* loader = kite::CSLoader::getInstance();
    timeBuilds(state, [&] { return loader->createNodeWithFlatBuffersForSimulator(path); });
}
BENCHMARK(BM_SourceDocumentBuild)->Unit(benchmark::kMicrosecond);

// The checks the build runs, alone: the file, then each node's options through its reader.
bool optionsPass(const flatbuffers::NodeTree* tree, const std::string& file)
{
    auto* reader =
        dynamic_cast<studio::NodeReaderProtocol*>(kite::ObjectFactory::getInstance()->createObject(
            studio::WidgetPropertiesReader::getWidgetReaderClassName(tree->className()->str())));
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
    const std::string& file = thousandSpritesAndPanels();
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
