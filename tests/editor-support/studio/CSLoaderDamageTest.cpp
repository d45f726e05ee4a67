/*
 * Feeds the node file loader with buffers that are cut short, misaligned, altered or built without
 * required fields, and checks how much is still built. Files are made with the writer, sometimes
 * changed byte by byte, and mostly handed over in a heap block of their exact size. The expected
 * answers are a null node for a file that cannot be used, or a tree without the damaged node and
 * what hangs below it. In both cases one log line is expected, so most tests count lines next to
 * looking at the tree.
 */
#include "kite/editor-support/studio/CSLoader.h"

#include "kite/editor-support/studio/ComAudioReader.h"

#include "tests/editor-support/studio/NodeFileFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;

namespace {

using Names = std::vector<std::string>;
using Options = CsbFileWriter::Options;

// Adds two things to the node file fixture: loading from a tight block, and a record of which
// nodes the loader reported.
class CSLoaderDamageTest : public NodeFileTest
{
protected:
    // The loader's build of bytes from a heap block of exactly their size, so that any read past
    // the end is caught by the address sanitizer.
    Node* loadExact(const std::string& bytes)
    {
        // Empty input is passed as a null pointer with size 0. This also avoids asking malloc for
        // zero bytes, whose result differs between platforms.
        unsigned char* block =
            bytes.empty() ? nullptr : static_cast<unsigned char*>(std::malloc(bytes.size()));
        if (block)
            std::memcpy(block, bytes.data(), bytes.size());
        Node* node = CSLoader::getInstance()->nodeWithFlatBuffersBuffer(block, bytes.size(),
                                                                        "damaged.csb", seenBy());
        // The bytes are gone before the caller looks at the node. A node that kept a pointer into
        // the file would therefore be caught when its name or children are read.
        std::free(block);
        return node;
    }

    // Notes the name at the moment of the call, so the order of reports is kept and no node has to
    // outlive the load.
    NodeLoadCallback seenBy()
    {
        return [this](Ref* node) { seen.push_back(static_cast<Node*>(node)->getName()); };
    }

    // Grows over all loads of a test, so it has to be cleared before each load whose reports are
    // compared.
    Names seen;
};

// The common options a node reader writes, less one field.
Options widgetOptionsWithout(flatbuffers::FlatBufferBuilder& builder, const std::string& missing)
{
    // Strings and the layout table are finished before the options builder starts, because
    // FlatBuffers cannot nest the building of tables.
    const auto name = builder.CreateString("damaged");
    const auto customProperty = builder.CreateString("");
    const auto edge = builder.CreateString("");
    // An offset of 0 tells FlatBuffers to leave the field out. That is how an edge can be absent
    // while the layout table around it stays present.
    const auto layout = flatbuffers::CreateLayoutComponentTable(
        builder, false, false, 0, 0, false, false, 0, 0, false, false,
        missing == "horizontalEdge" ? 0 : edge, missing == "verticalEdge" ? 0 : edge);
    // Structs are stored inside the table itself, so they are passed by address while the builder
    // is open and need no offset beforehand.
    const test::NewNodeStructs structs;

    flatbuffers::WidgetOptionsBuilder options(builder);
    if (missing != "name")
        options.add_name(name);
    if (missing != "customProperty")
        options.add_customProperty(customProperty);
    if (missing != "rotationSkew")
        options.add_rotationSkew(&structs.rotationSkew);
    if (missing != "position")
        options.add_position(&structs.position);
    if (missing != "scale")
        options.add_scale(&structs.scale);
    if (missing != "anchorPoint")
        options.add_anchorPoint(&structs.anchor);
    if (missing != "color")
        options.add_color(&structs.color);
    if (missing != "size")
        options.add_size(&structs.size);
    options.add_layoutComponent(layout);
    // Drops the table's type. A node stores the options of any reader behind one common
    // placeholder type, so only the raw offset is kept.
    return Options(options.Finish().o);
}

// The tree mixes several readers and a nested child, so that cuts fall into different kinds of
// tables and strings.
TEST_F(CSLoaderDamageTest, EveryTruncationIsRefusedWithOneLineOrBuilt)
{
    CsbFileWriter writer;
    const auto single = writer.node(
        "SingleNode", writer.options("SingleNodeReader", R"(<X Name="single" Tag="4"/>)"));
    const auto panel = writer.node(
        "Panel", writer.options("LayoutReader", R"(<X Name="panel"><Size X="8" Y="8"/></X>)"));
    const auto audio = writer.node(
        "SimpleAudio", writer.options(studio::ComAudioReader::getInstance(),
                                      R"(<X Name="music"><FileData Path="a.mp3"/></X>)"));
    const std::string file = writer.finish(
        plain(writer, "root", {single, panel, audio, plain(writer, "a", {plain(writer, "a1")})}));
    // Loading the whole file first shows that it is valid. Otherwise a file refused at each length
    // would pass the loop below just as well.
    Node* whole = loadExact(file);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(childNames(whole), (Names{"single", "panel", "music", "a"}));

    for (size_t length = 0; length < file.size(); ++length)
    {
        SCOPED_TRACE(length);
        LogCapture log;
        // A cut file may still give a node, and then nothing is asked of the log. The exact heap
        // block does the rest of the work, since a read past the cut is reported by the sanitizer.
        if (!loadExact(file.substr(0, length)))
            EXPECT_EQ(lineCount(log), 1u) << log.text();
    }
}

// FlatBuffers expects its numbers at aligned addresses. Starting one byte into the vector breaks
// this for the whole file, so the loader has to cope with bytes that come from anywhere.
TEST_F(CSLoaderDamageTest, FileAtAnOddAddressIsBuilt)
{
    CsbFileWriter writer;
    const std::string file = writer.finish(plain(writer, "root", {plain(writer, "child")}));
    std::vector<unsigned char> shifted(file.size() + 1);
    std::memcpy(shifted.data() + 1, file.data(), file.size());
    Node* root = CSLoader::getInstance()->nodeWithFlatBuffersBuffer(shifted.data() + 1, file.size(),
                                                                    "odd.csb", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(childNames(root), (Names{"child"}));
}

TEST_F(CSLoaderDamageTest, UnreadableFilesGiveNullWithOneLine)
{
    CsbFileWriter writer;
    const std::string valid = writer.finish(plain(writer, "root"));
    std::string rootPastTheEnd = valid;
    // The first four bytes hold the offset of the root table, lowest byte first. A file of 100
    // bytes would get 108 here. Only the low byte is set, so the size plus 8 has to fit into one
    // byte.
    rootPastTheEnd[0] = static_cast<char>(valid.size() + 8);
    rootPastTheEnd[1] = rootPastTheEnd[2] = rootPastTheEnd[3] = 0;
    CsbFileWriter treeless;
    // Three bytes are fewer than the root offset itself needs, so not even that may be read.
    pictures.writeText("three.csb", valid.substr(0, 3));
    pictures.writeText("empty.csb", "");
    pictures.writeText("root-past-end.csb", rootPastTheEnd);
    pictures.writeText("foreign.csb", "<?xml version=\"1.0\"?><plist/>");
    // A well-formed file whose node tree was never set. It is refused for what it lacks, not for
    // broken offsets.
    pictures.writeText("treeless.csb", treeless.finish(CsbFileWriter::Tree()));

    // Through the file-data cache too, which keeps what it read, nothing included.
    for (const bool cached : {false, true})
    {
        // The second round goes over the same names with the cache on, so a failed read has to be
        // reported there as well.
        CSLoader::getInstance()->set_used_file_cache(cached);
        for (const char* name : {"three.csb", "empty.csb", "missing.csb", "root-past-end.csb",
                                 "foreign.csb", "treeless.csb"})
        {
            SCOPED_TRACE(std::string(name) + (cached ? " cached" : ""));
            LogCapture log;
            EXPECT_EQ(CSLoader::createNode(name), nullptr);
            EXPECT_EQ(lineCount(log), 1u) << log.text();
            // The line must name the file, since the caller gets nothing but null.
            EXPECT_TRUE(log.contains(name)) << log.text();
        }
    }
}

// Each case makes one damaged node with a child "lost"; the root and a later sibling "kept" are
// built, the damaged node and its subtree are not, and one line says so.
TEST_F(CSLoaderDamageTest, DamagedNodeOptionsDropTheNodeAndItsSubtree)
{
    // The function gets the finished child "lost" and must hang it under the node it damages. Only
    // then can the test show that the subtree goes too.
    struct Case
    {
        std::string name;
        std::function<CsbFileWriter::Tree(CsbFileWriter&, CsbFileWriter::Tree lost)> damaged;
    };
    std::vector<Case> cases = {
        {"no readerOptions",
         [](CsbFileWriter& w, CsbFileWriter::Tree lost) {
             return w.node("Node", Options(), {lost});
         }},
        {"single node options without nodeOptions",
         [](CsbFileWriter& w, CsbFileWriter::Tree lost) {
             // The table exists but has no fields, which differs from the case above, where the
             // node has no options table at all.
             flatbuffers::SingleNodeOptionsBuilder empty(w.builder());
             return w.node("SingleNode", Options(empty.Finish().o), {lost});
         }},
    };
    // Resource tables lacking what their readers use without a test.
    const auto fileData = [](CsbFileWriter& w, bool withPath) {
        return flatbuffers::CreateResourceData(w.builder(),
                                               withPath ? w.builder().CreateString("a.mp3") : 0);
    };
    // Good common options for cases whose damage lies elsewhere. The raw offset gets its type back
    // so that it can be added to a typed builder.
    const auto common = [](CsbFileWriter& w) {
        return flatbuffers::Offset<flatbuffers::WidgetOptions>(
            w.options("NodeReader", R"(<X Name="damaged"/>)").o);
    };
    cases.push_back(
        {"sprite options without fileData", [&](CsbFileWriter& w, CsbFileWriter::Tree lost) {
             // Must come before the sprite builder is opened, as it builds tables of its own.
             const auto nodeOptions = common(w);
             flatbuffers::SpriteOptionsBuilder sprite(w.builder());
             sprite.add_nodeOptions(nodeOptions);
             return w.node("Sprite", Options(sprite.Finish().o), {lost});
         }});
    for (const bool withName : {false, true})
    {
        // The flag is captured by value because the function runs later, after this loop has
        // ended. The helpers may be captured by reference, as they live until the end of the test.
        cases.push_back({withName ? "audio options without fileData" : "audio options without name",
                         [&, withName](CsbFileWriter& w, CsbFileWriter::Tree lost) {
                             const auto nodeOptions = common(w);
                             const auto name = w.builder().CreateString("music");
                             const auto file = fileData(w, true);
                             flatbuffers::ComAudioOptionsBuilder audio(w.builder());
                             audio.add_nodeOptions(nodeOptions);
                             // Adds exactly one of the two fields, so each case lacks only the one
                             // its title names.
                             if (withName)
                                 audio.add_name(name);
                             else
                                 audio.add_fileData(file);
                             return w.node("SimpleAudio", Options(audio.Finish().o), {lost});
                         }});
    }
    // One case for each field a node reader uses without testing it first. The two edges sit in
    // the nested layout table, the others in the options themselves.
    for (const char* field : {"name", "customProperty", "rotationSkew", "position", "scale",
                              "anchorPoint", "color", "size", "horizontalEdge", "verticalEdge"})
    {
        cases.push_back({std::string("common options without ") + field,
                         [field](CsbFileWriter& w, CsbFileWriter::Tree lost) {
                             return w.node("Node", widgetOptionsWithout(w.builder(), field),
                                           {lost});
                         }});
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CsbFileWriter writer;
        // Children are written before their parents, since a parent stores offsets of tables that
        // already exist.
        const auto lost = plain(writer, "lost");
        const auto damaged = c.damaged(writer, lost);
        const std::string file =
            writer.finish(plain(writer, "root", {damaged, plain(writer, "kept")}));
        // The fixture lives through all the cases, so names reported in the case before must not
        // remain.
        seen.clear();
        LogCapture log;
        Node* root = loadExact(file);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(childNames(root), (Names{"kept"}));
        // The root is built but not reported to the callback. Neither the damaged node nor "lost"
        // may appear, as a caller must not hear of nodes that are absent from the tree.
        EXPECT_EQ(seen, (Names{"kept"}));
        EXPECT_EQ(lineCount(log), 1u) << log.text();
    }
}

TEST_F(CSLoaderDamageTest, OptionsPointingPastTheBufferDropTheNode)
{
    CsbFileWriter writer;
    const auto damaged = writer.node("Node", writer.options("NodeReader", R"(<X Name="damaged"/>)"),
                                     {plain(writer, "lost")});
    std::string file = writer.finish(plain(writer, "root", {damaged, plain(writer, "kept")}));
    // The node options lie behind a placeholder the file check does not look into; send their
    // name far past the end of the buffer.
    auto* root = flatbuffers::GetMutableRoot<flatbuffers::NodeFile>(&file[0]);
    // The damaged node is child 0 because it was listed first. Its options are declared as a
    // placeholder, so they are viewed as a plain table to reach fields by their position.
    auto* options = reinterpret_cast<flatbuffers::Table*>(root->mutable_objectData()
                                                              ->mutable_children()
                                                              ->GetMutableObject(0)
                                                              ->mutable_options()
                                                              ->mutable_readerOptions());
    // Gives null if the field was not written, so the assertion guards the write that follows.
    uint8_t* nameField = options->GetAddressOf(flatbuffers::WidgetOptions::VT_NAME);
    ASSERT_NE(nameField, nullptr);
    // A string field holds a distance counted from the field itself. This value stays just below 2
    // to the power of 31, far beyond the end of a file this small.
    flatbuffers::WriteScalar<flatbuffers::uoffset_t>(nameField, 0x7FFFFF00u);

    LogCapture log;
    Node* node = loadExact(file);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(childNames(node), (Names{"kept"}));
    EXPECT_EQ(lineCount(log), 1u) << log.text();
}

// Each node names one reader and carries options written by another, so fields are found under the
// wrong meaning. What comes out of that is left open: the test wants a root and no more than the
// six children put in.
TEST_F(CSLoaderDamageTest, AnotherReadersTableNeverCrashes)
{
    CsbFileWriter writer;
    // Both option tables are written once and shared by several nodes, which FlatBuffers allows
    // because a node only stores an offset.
    const auto common = writer.options("NodeReader", R"(<X Name="common"/>)");
    const auto single = writer.options("SingleNodeReader", R"(<X Name="single"/>)");
    const std::string file =
        writer.finish(plain(writer, "root",
                            {writer.node("SingleNode", common), writer.node("Node", single),
                             writer.node("Widget", single), writer.node("Panel", common),
                             writer.node("Sprite", common), writer.node("SimpleAudio", single)}));

    Node* root = loadExact(file);
    ASSERT_NE(root, nullptr);
    EXPECT_LE(root->getChildrenCount(), 6);
}

TEST_F(CSLoaderDamageTest, TreesDeeperThanTheCheckAllowsAreRefused)
{
    // The leaf counts as the first level, so the loop starts at 1: nested(20) wraps it 19 times
    // and gives 20 nodes in a single line.
    const auto nested = [this](int levels) {
        CsbFileWriter writer;
        CsbFileWriter::Tree tree = plain(writer, "leaf");
        for (int level = 1; level < levels; ++level)
            tree = plain(writer, "level", {tree});
        return writer.finish(tree);
    };
    Node* deep = loadExact(nested(20));
    ASSERT_NE(deep, nullptr);
    // Walks down the first children and counts nodes, starting at 1 for the root. A tree cut off
    // part of the way down would give less than 20.
    int depth = 1;
    for (Node* node = deep; !node->getChildren().empty(); node = node->getChildren().front())
        ++depth;
    EXPECT_EQ(depth, 20);

    // Starts after the good tree was loaded, so the one line counted belongs to the refusal. The
    // limit lies somewhere between 20 and 80 levels, and a tree beyond it is refused as a whole
    // and not shortened.
    LogCapture log;
    EXPECT_EQ(loadExact(nested(80)), nullptr);
    EXPECT_EQ(lineCount(log), 1u) << log.text();
}

} // namespace
