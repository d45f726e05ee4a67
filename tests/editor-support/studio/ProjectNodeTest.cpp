/*
 * Writes small binary node files that refer to one another and loads them through CSLoader to
 * check how nested files are put in place. A nested root takes the project node's name, tag and
 * position, and its animation runs on it under that tag, paused until the outer animation starts
 * it. Other tests cover absent, damaged and self-nesting files, the limits on one load, the
 * timeline cache and the options written from XML. The loader's limits and caches outlive a single
 * load, so tests that change them put them back or account for them.
 */
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/ProjectNodeReader.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/scene/Scene.h"
#include "tests/editor-support/studio/NodeFileFixture.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/CsbActionWriter.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <utility>
#include <vector>

using namespace kite;
using namespace kite::test;
using studio::timeline::ActionTimeline;

namespace {

class ProjectNodeTest : public NodeFileTest
{
protected:
    void SetUp() override
    {
        NodeFileTest::SetUp();
        // Actions advance only while a scene is running, so one is started and stepped once before
        // any tree is loaded into it.
        runWithScene(Scene::create());
        stepFrames(1);
    }

    // A project node named "proj" of action tag 5 and tag 6 at (7, 8), naming a document whose
    // node file is `file`, with the extra XML attributes given.
    static CsbFileWriter::Tree project(CsbFileWriter& writer, const std::string& path,
                                       const std::string& attributes = "",
                                       const std::vector<CsbFileWriter::Tree>& children = {})
    {
        // An empty path leaves out the FileData element altogether, which differs from an element
        // with an empty Path.
        const std::string fileData = path.empty() ? "" : "<FileData Path=\"" + path + "\"/>";
        // The options are written into the given writer, so the returned tree can be used only in
        // a file saved from that same writer.
        return writer.node("ProjectNode",
                           writer.options(studio::ProjectNodeReader::getInstance(),
                                          "<X Name=\"proj\" ActionTag=\"5\" Tag=\"6\" " + attributes
                                              + "><Position X=\"7\" Y=\"8\"/>" + fileData + "</X>"),
                           children);
    }

    // "inner.csb": a root with child "kid" (action tag 2) that moves from x 0 to 100 over frames 0
    // to 10, and the sprite sheet "sheet.plist" holding the frame "f.png".
    void saveInner()
    {
        // The picture is written along with the sheet that names it, so the frame can be cut from
        // it when the sheet is loaded.
        pictures.writeSolidPng("sheet.png", 4, 4, 0xff0000ffu);
        pictures.writeText(
            "sheet.plist",
            plistxml::sheet(2, plistxml::dict({{"f.png", plistxml::format2Frame("{{0,0},{4,4}}")}}),
                            "sheet.png"));
        CsbFileWriter writer;
        // The animation writer shares the file writer's builder, because the offsets it produces
        // are meaningful only inside that one buffer.
        CsbActionWriter animation(writer.builder());
        // The timeline finds its node by action tag 2, which is the tag given to "kid" below.
        // Changing one without the other would leave the child still.
        writer.setAnimation(animation.action(
            10, 1,
            {animation.timeline("Position", 2,
                                {animation.point(0, 0, 0), animation.point(10, 100, 0)})}));
        writer.addPlistFile("sheet.plist");
        const auto kid =
            writer.node("Node", writer.options("NodeReader", R"(<X Name="kid" ActionTag="2"/>)"));
        save("inner.csb", writer,
             writer.node("Node", writer.options("NodeReader", R"(<X Name="innerRoot"/>)"), {kid}));
    }

    // The action the node runs under its own tag, as the loader starts it.
    static ActionTimeline* innerActionOf(Node* node)
    {
        // The loader tags the inner action with the node's own tag, so for "proj" this looks up
        // tag 6, not its action tag 5. Null means that no action runs under the tag or that it is
        // of another type.
        return dynamic_cast<ActionTimeline*>(node->getActionByTag(node->getTag()));
    }
};

TEST_F(ProjectNodeTest, NestedFileTakesTheProjectNodesPlaceAndPausesItsAnimation)
{
    saveInner();
    CsbFileWriter writer;
    CsbActionWriter animation(writer.builder());
    // The outer animation lasts 30 frames and addresses the project node by its action tag 5. Its
    // single frame, at 0, tells the inner animation to play the range "-- ALL --".
    writer.setAnimation(animation.action(
        30, 1, {animation.timeline("ActionValue", 5, {animation.innerAction(0, 1, "-- ALL --")})}));
    save("outer.csb", writer,
         writer.node("Node", writer.options("NodeReader", R"(<X Name="outer"/>)"),
                     {project(writer, "inner.csd", "InnerActionSpeed=\"2\"")}));

    std::vector<std::pair<std::string, std::string>> seen;
    // The callback notes each node's name and its parent's name at the moment of the call. Looking
    // at the parent later would not show whether the node was already attached when the callback
    // ran.
    Node* root = CSLoader::createNode("outer.csb", [&](Ref* made) {
        auto* node = static_cast<Node*>(made);
        seen.emplace_back(node->getName(), node->getParent() ? node->getParent()->getName() : "");
    });
    ASSERT_NE(root, nullptr);
    Node* nested = root->getChildByName("proj");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getPosition(), Vec2(7, 8));
    EXPECT_EQ(nested->getTag(), 6);
    Node* kid = nested->getChildByName("kid");
    ASSERT_NE(kid, nullptr) << "the inner file's tree";
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("f.png"), nullptr)
        << "the inner file's sprite sheets are loaded";
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        std::make_pair(std::string("proj"), std::string("outer"))),
              seen.end())
        << "the callback sees the inner root as the child of its parent";

    ActionTimeline* inner = innerActionOf(nested);
    ASSERT_NE(inner, nullptr);
    // InnerActionSpeed from the project node sets the speed of the inner timeline.
    EXPECT_EQ(inner->getTimeSpeed(), 2.0f);
    // Only nodes in the running scene have their actions stepped. Ten steps without movement
    // therefore show that the inner action is paused, not merely not yet ticked.
    runningScene()->addChild(root);
    stepFrames(10);
    EXPECT_EQ(inner->getCurrentFrame(), 0);
    EXPECT_EQ(kid->getPosition(), Vec2(0, 0)) << "paused at frame 0";

    // The outer animation starts the inner one through its inner-action frame.
    ActionTimeline* outer = CSLoader::createTimeline("outer.csb");
    // Loading the tree does not start the outer file's own animation. It is created separately and
    // run on the root, where it can reach the project node below.
    ASSERT_NE(outer, nullptr);
    root->runAction(outer);
    outer->gotoFrameAndPlay(0, 30, false);
    // No step has run since the outer action was told to play, so its frame 0 has to take effect
    // at once. "-- ALL --" resolves to the inner file's full length of 10 frames.
    EXPECT_EQ(inner->getEndFrame(), 10);
    stepFrames(3);
    // Only movement is checked. The exact x depends on how the frame steps and the speed of 2
    // combine.
    EXPECT_GT(kid->getPositionX(), 0);
}

// A speed of zero equals the default of the field in the table, so it is left out when written and
// still reads back as zero. The inner action must exist all the same, with a time speed of 0.
TEST_F(ProjectNodeTest, InnerSpeedWrittenAsZeroOrLeftOutReadsZero)
{
    saveInner();
    CsbFileWriter writer;
    save("outer.csb", writer,
         writer.node("Node", writer.options("NodeReader", R"(<X Name="outer"/>)"),
                     {project(writer, "inner", "InnerActionSpeed=\"0\"")}));
    Node* root = CSLoader::createNode("outer.csb");
    ASSERT_NE(root, nullptr);
    ActionTimeline* inner = innerActionOf(root->getChildByName("proj"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getTimeSpeed(), 0.0f);
    // Running actions hold their nodes until the tree is cleaned up, as removal from a scene does.
    root->cleanup();
}

// A project node without a usable file is an empty node with its own properties and children, and
// no animation; one whose file is damaged is left out with its subtree.
TEST_F(ProjectNodeTest, ProjectNodesWithoutAUsableFile)
{
    // The case named "bad.csd" resolves to this file, so it is found but cannot be read as a node
    // file.
    pictures.writeText("bad.csb", "not a node file");
    const struct
    {
        const char* path;
        // True when a node named "proj" is expected to stand in for the nested file, false when
        // nothing is.
        bool built;
    } cases[] = {{"", true}, {"absent.csd", true}, {"bad.csd", false}};
    for (const auto& each : cases)
    {
        CsbFileWriter writer;
        save("outer.csb", writer,
             writer.node("Node", writer.options("NodeReader", R"(<X Name="outer"/>)"),
                         {project(writer, each.path, "", {plain(writer, "under")})}));
        Node* root = CSLoader::createNode("outer.csb");
        ASSERT_NE(root, nullptr) << each.path;
        Node* placeholder = root->getChildByName("proj");
        if (!each.built)
        {
            // The child "under" must be gone too, not moved up to the root, so the root's child
            // list has to be empty.
            EXPECT_EQ(placeholder, nullptr) << each.path;
            EXPECT_TRUE(root->getChildren().empty()) << each.path;
            continue;
        }
        ASSERT_NE(placeholder, nullptr) << each.path;
        EXPECT_EQ(placeholder->getPosition(), Vec2(7, 8));
        EXPECT_EQ(childNames(placeholder), std::vector<std::string>{"under"});
        // With no inner file there is no animation to start, so nothing runs under tag 6.
        EXPECT_EQ(innerActionOf(placeholder), nullptr);
    }
}

TEST_F(ProjectNodeTest, FilesThatNestThemselvesOrTooDeepEndInAPlaceholder)
{
    {
        CsbFileWriter writer;
        save("self.csb", writer,
             writer.node("Node", writer.options("NodeReader", R"(<X Name="self"/>)"),
                         {project(writer, "self.csd")}));
    }
    // n1 nests n2, ..., n16 nests n17: seventeen files, each with an animation, as the editor
    // always writes one.
    for (int i = 1; i <= 17; ++i)
    {
        CsbFileWriter writer;
        CsbActionWriter animation(writer.builder());
        writer.setAnimation(animation.action(10, 1, {}));
        // The last file, n17, nests nothing, which ends the chain.
        const std::vector<CsbFileWriter::Tree> nested =
            i < 17 ? std::vector<CsbFileWriter::Tree>{project(writer, "n" + std::to_string(i + 1))}
                   : std::vector<CsbFileWriter::Tree>{};
        save("n" + std::to_string(i) + ".csb", writer,
             writer.node("Node", writer.options("NodeReader", R"(<X Name="n"/>)"), nested));
    }
    const struct
    {
        // For n1 the root is file n1, and level 1 leads to n2, so level 16 stands for n17, the
        // first file that is not opened. For self.csb the very first nested node is already the
        // repeat.
        const char* file;
        int depth; // project nodes down to the placeholder
    } cases[] = {{"self.csb", 1}, {"n1.csb", 16}};
    for (const auto& each : cases)
    {
        // A new capture for each case keeps the line count to that one load.
        LogCapture log;
        Node* root = CSLoader::createNode(each.file);
        ASSERT_NE(root, nullptr) << each.file;
        Node* node = root;
        for (int level = 0; level < each.depth; ++level)
        {
            node = node->getChildByName("proj");
            ASSERT_NE(node, nullptr) << each.file << " level " << level;
        }
        EXPECT_TRUE(node->getChildren().empty()) << each.file << ": the placeholder";
        // n17 has no children of its own, so in the long chain the empty child list alone would
        // not show that loading stopped. The single log line does.
        EXPECT_EQ(lineCount(log), 1u) << each.file << "\n" << log.text();
        root->cleanup();
    }
}

// The nodes of the tree that have a child of that name (0 for an empty name: every node).
size_t countNodes(const Node* node, const std::string& childName)
{
    // The test for an empty name comes first, so the lookup by name never runs with an empty
    // string. The node itself counts for one at most, even if several of its children share the
    // name.
    size_t count = childName.empty() || node->getChildByName(childName) ? 1 : 0;
    for (const Node* child : node->getChildren())
        count += countNodes(child, childName);
    return count;
}

// Files that fan out (f1 nests f2 four times, f2 nests f3 four times, ..., sixteen deep) would
// ask for 4^15 loads: one load opens only as many nested files as its bound lets it, and builds
// only as many nodes, with one log line when a bound bites; the next load starts afresh.
TEST_F(ProjectNodeTest, OneLoadOpensAndBuildsOnlyAsMuchAsItsBoundsLetIt)
{
    for (int i = 1; i <= 16; ++i)
    {
        CsbFileWriter writer;
        CsbActionWriter animation(writer.builder());
        writer.setAnimation(animation.action(10, 1, {}));
        std::vector<CsbFileWriter::Tree> children = {plain(writer, "mark")};
        // Each file but the last refers four times to the next one. The "mark" added before them
        // appears once per opened file, so counting the parents of marks counts the files.
        for (int copy = 0; i < 16 && copy < 4; ++copy)
            children.push_back(project(writer, "f" + std::to_string(i + 1)));
        save("f" + std::to_string(i) + ".csb", writer,
             writer.node("Node", writer.options("NodeReader", R"(<X Name="f"/>)"), children));
    }
    // The limits are static and would carry over into later tests. A destructor puts them back
    // even when a failed assertion leaves the function early.
    struct Restore
    {
        ~Restore()
        {
            CSLoader::setMaxNestedFilesPerLoad(CSLoader::kDefaultMaxNestedFilesPerLoad);
            CSLoader::setMaxNodesPerLoad(CSLoader::kDefaultMaxNodesPerLoad);
        }
    } restore;

    const size_t defaultFiles = CSLoader::kDefaultMaxNestedFilesPerLoad;
    const size_t defaultNodes = CSLoader::kDefaultMaxNodesPerLoad;
    // The outer file does not count towards the file limit: 20 nested files plus the outer one
    // give 21 marks. The node limit does include the root, so 50 means 50 nodes in the whole tree.
    // In the last case the file default has to bite before the node default for the count to hold.
    const struct
    {
        size_t files;
        size_t nodes;
        const char* counted; // "mark": the file roots (outer and nested); "": all nodes
        size_t count;
    } cases[] = {
        {20, defaultNodes, "mark", 21},
        {defaultFiles, 50, "", 50},
        {defaultFiles, defaultNodes, "mark", defaultFiles + 1},
    };
    for (const auto& each : cases)
    {
        CSLoader::setMaxNestedFilesPerLoad(each.files);
        CSLoader::setMaxNodesPerLoad(each.nodes);
        // The second load must give the same count as the first, which shows that the counters
        // start again with each load.
        for (int load = 0; load < 2; ++load)
        {
            LogCapture log;
            Node* root = CSLoader::createNode("f1.csb");
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(countNodes(root, each.counted), each.count)
                << each.files << " " << each.nodes;
            // Many references are dropped in each load, yet the limit is reported once, not once
            // per dropped file.
            EXPECT_EQ(lineCount(log), 1u) << log.text();
            EXPECT_TRUE(log.contains("the rest is left out")) << log.text();
            root->cleanup();
        }
    }
}

TEST_F(ProjectNodeTest, CreateTimelineAndTheCacheItKeeps)
{
    CsbFileWriter writer;
    CsbActionWriter animation(writer.builder());
    writer.setAnimation(
        animation.action(10, 1, {animation.timeline("Position", 1, {animation.point(0, 0, 0)})}));
    // The same valid bytes are stored under four names, so any difference in the results comes
    // from the name alone.
    const std::string binary = writer.finish(plain(writer, "root"));
    for (const char* name : {"t.csb", "t.CSB", "t", "t.png"})
        pictures.writeText(name, binary);
    pictures.writeText("t.json", R"({"action": {"duration": 12}})");
    const struct
    {
        // The extension decides the format and is matched with its case: "t.csb" gives the binary
        // duration 10 and "t.json" gives 12, while "t.CSB", a bare "t" and "t.png" give null
        // although their content would parse.
        const char* name;
        int duration; // -1: null
    } cases[] = {{"t.csb", 10}, {"t.CSB", -1}, {"t", -1}, {"t.json", 12}, {"t.png", -1}};
    for (const auto& each : cases)
    {
        ActionTimeline* made = CSLoader::createTimeline(each.name);
        EXPECT_EQ(made ? made->getDuration() : -1, each.duration) << each.name;
    }
    EXPECT_NE(CSLoader::createTimeline("t.csb"), CSLoader::createTimeline("t.csb"))
        << "copies of the cached action";

    // No loader exists here (createTimeline makes none); destroying it still empties the cache.
    pictures.writeText("t.csb", "gone");
    // The file on disk is no longer readable as an animation, so a non-null result can only come
    // from the cache. Once the cache is emptied the same name gives null.
    ASSERT_NE(CSLoader::createTimeline("t.csb"), nullptr) << "still cached";
    CSLoader::destroyInstance();
    EXPECT_EQ(CSLoader::createTimeline("t.csb"), nullptr) << "read again";
}

TEST_F(ProjectNodeTest, ReaderOptionsFromEditorXml)
{
    // A path without an extension gets ".csb", and another extension is replaced by it. The dot in
    // "res.v2/hero" belongs to the folder and must not be taken for an extension. An absent speed
    // becomes 1, and the similarly named InnerActionSpeed2 is ignored, so the last case reads 3
    // and not 4.
    const struct
    {
        const char* xml;
        const char* fileName;
        bool speedWritten;
        float speed;
    } cases[] = {
        {R"(<X><FileData Path="a/b.xml"/></X>)", "a/b.csb", true, 1.0f},
        {R"(<X InnerActionSpeed="0.5"><FileData Path="a/b"/></X>)", "a/b.csb", true, 0.5f},
        {R"(<X InnerActionSpeed="0"><FileData Path="res.v2/hero"/></X>)", "res.v2/hero.csb", false,
         0.0f},
        {R"(<X InnerActionSpeed="3" InnerActionSpeed2="4"/>)", "", true, 3.0f},
    };
    for (const auto& each : cases)
    {
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(each.xml), tinyxml2::XML_SUCCESS);
        flatbuffers::FlatBufferBuilder builder;
        auto* reader = studio::ProjectNodeReader::getInstance();
        builder.Finish(reader->createOptionsWithFlatBuffers(document.RootElement(), &builder));
        const auto* table = flatbuffers::GetRoot<flatbuffers::Table>(builder.GetBufferPointer());
        const auto* options = reinterpret_cast<const flatbuffers::ProjectNodeOptions*>(table);
        flatbuffers::Verifier verifier(builder.GetBufferPointer(), builder.GetSize());
        EXPECT_TRUE(reader->verifyOptions(verifier, table)) << each.xml;
        EXPECT_EQ(options->fileName()->str(), each.fileName) << each.xml;
        // A zero offset means the field is absent from the table. This separates a speed that was
        // left out from one that was written, which the accessor cannot do because it returns 0
        // for an absent field.
        EXPECT_EQ(
            table->GetOptionalFieldOffset(flatbuffers::ProjectNodeOptions::VT_INNERACTIONSPEED)
                != 0,
            each.speedWritten)
            << each.xml;
        EXPECT_EQ(options->innerActionSpeed(), each.speed) << each.xml;
        // Even with valid options the reader makes no node itself. It supplies the options, and
        // the nested tree comes from the loader.
        EXPECT_EQ(reader->createNodeWithFlatBuffers(table), nullptr);
    }
}

} // namespace
