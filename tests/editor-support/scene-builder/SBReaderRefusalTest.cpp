#include "kite/editor-support/scene-builder/SBFile.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "tests/editor-support/scene-builder/SceneBuilderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scenebuilder;

namespace {

class SceneBuilderRefusalTest : public kite::test::SceneBuilderFixture
{
protected:
    // A document touching every kind of record: sequences with both channels, animated
    // properties with keyframes of several types, properties, and nested child records.
    static std::string fullDocument()
    {
        W::Sequence intro{
            1.5f, "intro", 0, 1, {{0.25f, "onBeat", 1}}, {{0.5f, "beep.wav", 1.0f, 0.0f, 0.75f}}};
        W::Node leaf{"KTLayerColor",
                     {{13, "color", W::color(10, 20, 30)}, {12, "opacity", W::byteValue(200)}}};
        leaf.sequences[0] = {
            {"opacity", 12, {{0.0f, W::byteValue(0)}, {1.0f, W::byteValue(255), 2, 1.5f}}},
            {"color", 13, {{0.0f, W::color(1, 2, 3)}}}};
        W::Node middle{
            "KTNode",
            {{0, "position", W::typedPair(12.75f, -3, 1)}, {6, "tag", W::integer(-70000)}},
            {leaf}};
        middle.sequences[1] = {
            {"position", 0, {{0.0f, W::pair(1, 2)}, {0.5f, W::pair(300.5f, 2)}}}};
        W::Node root{"KTLayer",
                     {{9, "isTouchEnabled", W::boolean(true)}, {24, "note", W::text("hello")}},
                     {middle, W::Node{"KTSprite"}}};
        return W::write(root, {intro, {0.5f, "outro", 1}}, 0);
    }
};

TEST_F(SceneBuilderRefusalTest, TheWholeDocumentReads)
{
    kite::test::LogCapture log;
    ASSERT_NE(load(fullDocument()), nullptr);
    EXPECT_EQ(log.text(), "");
}

// Each prefix sits in a block of exactly its size, so that a read past it is caught.
TEST_F(SceneBuilderRefusalTest, EveryProperPrefixIsRefusedWithOneLine)
{
    const std::string whole = fullDocument();
    for (size_t size = 0; size < whole.size(); ++size)
    {
        SCOPED_TRACE(size);
        kite::test::LogCapture log;
        EXPECT_EQ(load(whole.substr(0, size)), nullptr);
        EXPECT_EQ(lineCount(log.text()), 1) << log.text();
    }
}

TEST_F(SceneBuilderRefusalTest, DamagedDocumentsAreRefusedWithOneLine)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* line;
    };
    std::vector<Case> cases;
    {
        W w;
        w.sequences({}).u(5).u(0).u(0).u(0).u(0).u(0);
        cases.push_back({"string index past the table", w.document(),
                         "string 5 is not in the document's table"});
    }
    {
        std::string bytes = W::write(W::Node{});
        bytes[7] = 100; // the first string's length
        cases.push_back({"string length past the end", bytes, "a text passes the end"});
    }
    {
        W::Bytes code = W::unsignedCode(0x80000000u);
        std::string bytes = {0x69, 0x62, 0x63, 0x63, 0x0C, 0x00};
        bytes.append(code.begin(), code.end());
        bytes.resize(20, 0x01);
        cases.push_back({"2^31 strings in 20 bytes", bytes, "a count passes the end"});
    }
    {
        std::string bytes = {0x69, 0x62, 0x63, 0x63, 0x0C, 0x00, 0, 0, 0, 0, 0, 0x01, 0x01, 0x01};
        cases.push_back({"gamma code of 40 zero bits", bytes, "longer than 32 bits"});
    }
    cases.push_back({"property type 28", W::write(W::Node{"KTNode", {{28, "odd", W::number(1)}}}),
                     "Unexpected property type: '28'!"});
    cases.push_back({"class without a loader", W::write(W::Node{"KTMissing"}),
                     "no corresponding node loader for KTMissing"});
    cases.push_back({"wrong first bytes", "ibcd\x0c", "not a scene-builder document"});
    cases.push_back({"empty", "", "the document is empty"});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        kite::test::LogCapture log;
        EXPECT_EQ(load(c.bytes), nullptr);
        EXPECT_TRUE(log.contains(c.line)) << log.text();
        EXPECT_EQ(lineCount(log.text()), 1) << log.text();
    }

    for (const char* name : {"", "/no/such/document"})
    {
        SCOPED_TRACE(name);
        kite::test::LogCapture log;
        reader->release();
        reader = new SBReader(NodeLoaderLibrary::getInstance());
        EXPECT_EQ(reader->load(name), nullptr);
        EXPECT_EQ(lineCount(log.text()), 1) << log.text();
    }
}

TEST_F(SceneBuilderRefusalTest, NodesNestedBeyondTheLimitAreRefused)
{
    W::Node deepest{"KTNode"};
    for (int i = 0; i < 600; ++i)
        deepest = W::Node{"KTNode", {}, {deepest}};
    kite::test::LogCapture log;
    EXPECT_EQ(load(W::write(deepest)), nullptr);
    EXPECT_TRUE(log.contains("nest deeper than"));
}

// Counts the documents a load went through: each nested root is a plain node under a file node.
int nestingDepth(kite::Node* node)
{
    int depth = 1;
    while (node && node->getChildrenCount() == 1)
    {
        node = node->getChildren().at(0);
        if (dynamic_cast<SBFile*>(node))
            break;
        ++depth;
    }
    return depth;
}

TEST_F(SceneBuilderRefusalTest, NestedDocumentsStopAtThemselvesAndAtTheDepthLimit)
{
    const std::string self = kite::test::temporaryPath("sb-self.sbi");
    kite::test::writeTemporaryFile(
        "sb-self.sbi",
        W::write(W::Node{"KTNode", {}, {W::Node{"SBFile", {{23, "sbFile", W::text(self)}}}}}));
    {
        kite::test::LogCapture log;
        auto* fileReader = new SBReader(NodeLoaderLibrary::getInstance());
        kite::Node* root = fileReader->load(self.c_str());
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getChildrenCount(), 1);
        auto* file = dynamic_cast<SBFile*>(root->getChildren().at(0));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->getEmbeddedNode(), nullptr);
        EXPECT_EQ(lineCount(log.text()), 1) << log.text();
        fileReader->release();
    }

    // Document i nests document i + 1; the 17th level is not read.
    const int count = 20;
    for (int i = 0; i < count; ++i)
    {
        const std::string next =
            kite::test::temporaryPath("sb-chain-" + std::to_string(i + 1) + ".sbi");
        kite::test::writeTemporaryFile(
            "sb-chain-" + std::to_string(i) + ".sbi",
            W::write(W::Node{"KTNode", {}, {W::Node{"SBFile", {{23, "sbFile", W::text(next)}}}}}));
    }
    kite::test::LogCapture log;
    auto* fileReader = new SBReader(NodeLoaderLibrary::getInstance());
    kite::Node* root = fileReader->load(kite::test::temporaryPath("sb-chain-0.sbi").c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(nestingDepth(root), 16);
    EXPECT_TRUE(log.contains("levels deep")) << log.text();
    EXPECT_EQ(lineCount(log.text()), 1) << log.text();
    fileReader->release();
}

} // namespace
