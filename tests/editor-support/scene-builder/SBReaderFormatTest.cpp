#include "kite/editor-support/scene-builder/NodeLoader.h"
#include "kite/editor-support/scene-builder/NodeLoaderListener.h"
#include "kite/editor-support/scene-builder/SBMemberVariableAssigner.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/scene/LayerColor.h"
#include "kite/text/Label.h"
#include "tests/editor-support/scene-builder/SceneBuilderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scenebuilder;

namespace {

using Bytes = std::vector<uint8_t>;

class SceneBuilderFormatTest : public kite::test::SceneBuilderFixture
{};

std::string bytes(const Bytes& list)
{
    return std::string(list.begin(), list.end());
}

TEST_F(SceneBuilderFormatTest, SmallestPlainDocumentIsOneEmptyNode)
{
    const std::string document =
        bytes({0x69, 0x62, 0x63, 0x63, 0x0C, 0x00, 0x02, 0x00, 0x06, 0x4B, 0x54, 0x4E,
               0x6F, 0x64, 0x65, 0x01, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01});
    ASSERT_EQ(document.size(), 23u);
    kite::Node* root = load(document);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(typeid(*root), typeid(kite::Node));
    EXPECT_EQ(root->getChildrenCount(), 0);
    EXPECT_FALSE(reader->isScriptControlled());
    EXPECT_EQ(root->getUserObject(), manager());
    EXPECT_EQ(manager()->getRunningSequenceName(), nullptr);
    EXPECT_EQ(manager()->getAutoPlaySequenceId(), -1);
}

TEST_F(SceneBuilderFormatTest, FileNamesGetTheExtensionUnlessTheyEndWithIt)
{
    const std::string content = document(W::Node{"KTNode", {{6, "tag", W::integer(7)}}});
    const std::string withExtension = kite::test::writeTemporaryFile("sb-plain.sbi", content);
    const std::string capital = kite::test::writeTemporaryFile("sb-caps.SBI.sbi", content);
    kite::test::writeTemporaryFile("sb-caps.SBI", "not a document");
    struct Case
    {
        std::string name;
        bool loads;
    };
    const Case cases[] = {
        {withExtension.substr(0, withExtension.size() - 4), true},
        {withExtension, true},
        {capital.substr(0, capital.size() - 4), true},
        {withExtension + ".missing", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SBReader* fileReader = new SBReader(NodeLoaderLibrary::getInstance());
        kite::Node* root = fileReader->load(c.name.c_str());
        EXPECT_EQ(root != nullptr, c.loads);
        if (root)
            EXPECT_EQ(root->getTag(), 7);
        fileReader->release();
    }
}

TEST_F(SceneBuilderFormatTest, ScriptControlledRecordsCarryAControllerName)
{
    W::Node root{"KTNode"};
    root.controller = "TitleController";
    root.children.push_back(W::Node{"KTNode"});
    root.children[0].controller = "Child";
    kite::Node* node = load(document(root, {}, -1, true));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(reader->isScriptControlled());
    EXPECT_TRUE(manager()->scriptControlled);
    EXPECT_EQ(manager()->getDocumentControllerName(), "TitleController");
    EXPECT_EQ(node->getChildrenCount(), 1);
    // Script-controlled loads list every document root with its manager.
    ASSERT_EQ(reader->getNodesWithAnimationManagers().size(), 1);
    EXPECT_EQ(reader->getNodesWithAnimationManagers().at(0), node);
}

TEST_F(SceneBuilderFormatTest, AnotherVersionIsRefusedWithAWarning)
{
    kite::test::LogCapture log;
    W writer;
    writer.sequences({}).node(W::Node{});
    EXPECT_EQ(load(writer.document(4)), nullptr);
    EXPECT_TRUE(log.contains("WARNING! Incompatible sbi file version (file: 4 reader: 5)"));
}

TEST_F(SceneBuilderFormatTest, AutoPlayStartsItsSequenceAsTheTreeIsBuilt)
{
    const std::vector<W::Sequence> sequences = {{2.0f, "intro", 0}};
    ASSERT_NE(load(document(W::Node{}, sequences, -1)), nullptr);
    EXPECT_EQ(manager()->getRunningSequenceName(), nullptr);
    ASSERT_NE(load(document(W::Node{}, sequences, 0)), nullptr);
    ASSERT_NE(manager()->getRunningSequenceName(), nullptr);
    EXPECT_STREQ(manager()->getRunningSequenceName(), "intro");
}

// Values whose encodings the writer would not choose, written byte for byte.
TEST_F(SceneBuilderFormatTest, PrimitiveEncodingsReadAsTheirValues)
{
    struct FloatCase
    {
        Bytes encoded;
        float value;
    };
    const FloatCase floats[] = {
        {{0}, 0.0f},
        {{1}, 1.0f},
        {{2}, -1.0f},
        {{3}, 0.5f},
        {{4, 0x14}, 2.0f},
        {{5, 0x00, 0x00, 0x50, 0x40}, 3.25f},
        {{7, 0x00, 0x00, 0x50, 0x40}, 3.25f},
    };
    for (const auto& c : floats)
    {
        SCOPED_TRACE(c.value);
        W::Node root{"KTNode",
                     {{5, "rotation", [&](W& w) { w.raw(c.encoded); }}, {6, "tag", W::integer(9)}}};
        kite::Node* node = load(document(root));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getRotation(), c.value);
        // The next field starts right after the float.
        EXPECT_EQ(node->getTag(), 9);
    }

    struct IntCase
    {
        Bytes encoded;
        int value;
    };
    const IntCase signedInts[] = {
        {{0x01}, 0}, {{0x06}, 1}, {{0x02}, -1}, {{0x14}, 2}, {{0x04}, -2}};
    for (const auto& c : signedInts)
    {
        SCOPED_TRACE(c.value);
        kite::Node* node =
            load(document(W::Node{"KTNode", {{6, "tag", [&](W& w) { w.raw(c.encoded); }}}}));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTag(), c.value);
    }
    const IntCase unsignedInts[] = {{{0x01}, 0}, {{0x02}, 1}, {{0x0C}, 5}, {{0xC0, 0x14}, 100}};
    for (const auto& c : unsignedInts)
    {
        SCOPED_TRACE(c.value);
        W writer;
        writer.u(1).f(1.0f).str("only").raw(c.encoded).s(-1).u(0).u(0).s(-1).node(W::Node{});
        ASSERT_NE(load(writer.document()), nullptr);
        ASSERT_EQ(manager()->getSequences().size(), 1);
        EXPECT_EQ(manager()->getSequences().at(0)->getSequenceId(), c.value);
    }
}

TEST_F(SceneBuilderFormatTest, TextsEndAtTheirFirstZeroByte)
{
    const std::string withZero("ab\0cd", 5);
    struct Case
    {
        std::string stored;
        std::string shown;
    };
    const Case cases[] = {{"", ""}, {withZero, "ab"}};
    for (const auto& c : cases)
    {
        W::Node label{"KTLabelTTF", {{18, "string", W::text(c.stored)}, {6, "tag", W::integer(3)}}};
        auto* node = dynamic_cast<kite::Label*>(load(document(label)));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getString(), c.shown);
        EXPECT_EQ(node->getTag(), 3);
    }
}

TEST_F(SceneBuilderFormatTest, CallbackKeyframesGiveScriptKeysOnlyInScriptDocuments)
{
    const std::vector<W::Sequence> sequences = {
        {1.0f, "intro", 0, -1, {{0.5f, "onShine", 1}, {0.75f, "onEnd", 2}}}, {1.0f, "quiet", 1}};
    ASSERT_NE(load(document(W::Node{}, sequences, -1, true)), nullptr);
    const kite::ValueVector& keys = manager()->getKeyframeCallbacks();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].asString(), "1:onShine");
    EXPECT_EQ(keys[1].asString(), "2:onEnd");
    // A sequence without callback keyframes has no channel at all.
    EXPECT_EQ(manager()->findSequence(1)->getCallbackChannel(), nullptr);
    ASSERT_NE(manager()->findSequence(0)->getCallbackChannel(), nullptr);

    ASSERT_NE(load(document(W::Node{}, sequences, -1, false)), nullptr);
    EXPECT_TRUE(manager()->getKeyframeCallbacks().empty());
}

// Records every member and custom property it is asked to take.
class Assigner : public SBMemberVariableAssigner
{
public:
    bool bindMemberVariable(kite::Ref*, const char* memberName, kite::Node*) override
    {
        members.push_back(memberName);
        return true;
    }
    bool bindCustomProperty(kite::Ref*, const char* propertyName, const kite::Value&) override
    {
        properties.push_back(propertyName);
        return true;
    }
    std::vector<std::string> members;
    std::vector<std::string> properties;
};

TEST_F(SceneBuilderFormatTest,
       MembersReachTheReaderWideAssignerButCustomPropertiesNeedAnAssignerNode)
{
    W::Node root{"KTNode"};
    W::Node child{"KTNode", {{6, "level", W::integer(4)}}};
    child.assignmentType = 1;
    child.member = "hero";
    W::Node ownerChild{"KTNode"};
    ownerChild.assignmentType = 2;
    ownerChild.member = "forOwner";
    root.children = {child, ownerChild};

    Assigner assigner;
    kite::test::LogCapture log;
    auto* assigningReader = new SBReader(NodeLoaderLibrary::getInstance(), &assigner);
    kite::Node* node =
        assigningReader->loadFromData(dataOf(document(root)), nullptr, kite::Size(480, 320));
    assigningReader->release();
    ASSERT_NE(node, nullptr);
    // The root is no assigner, so the reader's own is asked; the owner-bound member has no owner.
    EXPECT_EQ(assigner.members, std::vector<std::string>{"hero"});
    EXPECT_TRUE(assigner.properties.empty());
    EXPECT_EQ(log.text(), "");
}

// Counts the nodes it is told about.
class Listener : public NodeLoaderListener
{
public:
    void handleNodeLoaded(kite::Node* node, NodeLoader*) override { loaded.push_back(node); }
    std::vector<kite::Node*> loaded;
};

TEST_F(SceneBuilderFormatTest, NestedRootTakesItsFileNodesPlace)
{
    W::Node inner{
        "KTLayerColor",
        {{1, "contentSize", W::typedPair(20, 20, 0)}, {13, "color", W::color(255, 0, 0)}}};
    const std::string innerPath = kite::test::writeTemporaryFile("sb-inner.sbi", document(inner));

    W::Node file{"SBFile",
                 {{0, "position", W::typedPair(10, 12, 0)},
                  {5, "rotation", W::number(30)},
                  {4, "scale", W::typedPair(2, 3, 0)},
                  {6, "tag", W::integer(42)},
                  {9, "visible", W::boolean(false)},
                  {23, "sbFile", W::text(innerPath)}}};
    file.sequences[0] = {{"position", 0, {{0.0f, W::pair(10, 12)}, {1.0f, W::pair(50, 12)}}}};
    W::Node root{"KTNode", {}, {file}};

    Listener listener;
    auto* listeningReader =
        new SBReader(NodeLoaderLibrary::getInstance(), nullptr, nullptr, &listener);
    kite::Node* node = listeningReader->loadFromData(dataOf(document(root, {{1.0f, "move", 0}})),
                                                     nullptr, kite::Size(480, 320));
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    ASSERT_EQ(node->getChildrenCount(), 1);
    auto* nested = dynamic_cast<kite::LayerColor*>(node->getChildren().at(0));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getPosition(), kite::Vec2(10, 12));
    EXPECT_EQ(nested->getRotation(), 30.0f);
    EXPECT_EQ(nested->getScaleX(), 2.0f);
    EXPECT_EQ(nested->getScaleY(), 3.0f);
    EXPECT_EQ(nested->getTag(), 42);
    EXPECT_TRUE(nested->isVisible());
    // Its own reader reported it once; the outer reader reports it to nobody again.
    EXPECT_EQ(std::count(listener.loaded.begin(), listener.loaded.end(), nested), 1);
    EXPECT_NE(nested->getUserObject(), listeningReader->getAnimationManager());

    // The outer document's animation of the file node now drives the nested root.
    listeningReader->getAnimationManager()->runAnimationsForSequenceNamed("move");
    stepFrames(31, 1.0 / 60);
    EXPECT_NEAR(nested->getPosition().x, 30.0f, 1.0f);
    listeningReader->release();
}

} // namespace
