/*
 * Checks how node properties are read from a document and applied, type by type, with a library of
 * the test's own. Most tests describe one child, which `childWith` wraps in a root of a chosen
 * size; `loadWith` then reads the bytes with a new reader over that library and the result is
 * checked on the node or its animation manager. Records of class "KTRecorder" go to a loader that
 * notes fonts and callbacks, and whose nodes collect custom properties. The resolution scale is
 * static on the reader, so a value set for one load counts for the next one too.
 */
#include "kite/editor-support/scene-builder/NodeLoader.h"
#include "kite/editor-support/scene-builder/SBFile.h"
#include "kite/editor-support/scene-builder/SBMemberVariableAssigner.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "tests/editor-support/scene-builder/SceneBuilderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using namespace scenebuilder;

namespace {

// A node that takes its record's custom properties.
class AssigningNode : public kite::Node, public SBMemberVariableAssigner
{
public:
    static AssigningNode* create()
    {
        auto* node = new AssigningNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Declines every member variable; the tests here look at custom properties alone.
    bool bindMemberVariable(kite::Ref*, const char*, kite::Node*) override { return false; }
    // Stores a copy under the property's name, so a second value of the same name would replace
    // the first. Returning true claims the property.
    bool bindCustomProperty(kite::Ref*, const char* name, const kite::Value& value) override
    {
        properties[name] = value;
        return true;
    }
    std::map<std::string, kite::Value> properties;
};

// Builds assigning nodes and records what reaches the handlers the base loader only logs.
class RecordingLoader : public NodeLoader
{
public:
    static RecordingLoader* create() { return makeLoader<RecordingLoader>(); }

    // The three lists grow over all loads made with this loader. The tests compare whole lists, so
    // an extra call would show up as well as a missing one.
    std::vector<std::string> fontFiles;
    std::vector<std::string> fontNames;
    // Notes whether callback data came along, not the pointer, which is therefore never used after
    // the call.
    std::vector<bool> callbacks;

protected:
    // The custom properties of a record need a node that accepts them, which is why this loader
    // builds `AssigningNode` and not a plain node.
    kite::Node* createNodeInstance(kite::Node*, SBReader*) override
    {
        return AssigningNode::create();
    }
    // By the time it arrives here, `file` has the reader's root path in front of it; the font name
    // below comes as written.
    void applyBitmapFontFileProperty(kite::Node*, kite::Node*, const char*, const char* file,
                                     SBReader*) override
    {
        fontFiles.push_back(file);
    }
    void applyFontNameProperty(kite::Node*, kite::Node*, const char*, const char* name,
                               SBReader*) override
    {
        fontNames.push_back(name);
    }
    void applyCallbackProperty(kite::Node*, kite::Node*, const char*, CallbackData* callback,
                               SBReader*) override
    {
        callbacks.push_back(callback != nullptr);
    }
};

class SceneBuilderPropertiesTest : public kite::test::SceneBuilderFixture
{
protected:
    void SetUp() override
    {
        SceneBuilderFixture::SetUp();
        // A library of its own keeps "KTRecorder" out of the shared instance. It is retained
        // because it has to serve all the readers a test makes, and `TearDown` gives that
        // reference back.
        library = NodeLoaderLibrary::create();
        library->retain();
        library->registerBuiltInLoaders();
        // The fixture takes no reference on the recorder, only on the library it is registered
        // with.
        recorder = RecordingLoader::create();
        library->registerLoader("KTRecorder", recorder);
    }
    void TearDown() override
    {
        library->release();
        SceneBuilderFixture::TearDown();
    }

    // The first child of a root whose content size is the container; the child has `properties`.
    kite::Node* childWith(const std::vector<W::Property>& properties,
                          kite::Size container = kite::Size(480, 320),
                          const std::string& className = "KTNode",
                          std::map<int, std::vector<W::Animated>> sequences = {},
                          bool scriptControlled = false)
    {
        W::Node child{className, properties};
        child.sequences = std::move(sequences);
        // The container size is written as the root's content size of type 0, which is taken as it
        // stands, so the child's corner and percent types are worked out from exactly these
        // numbers.
        W::Node root{"KTNode",
                     {{1, "contentSize", W::typedPair(container.width, container.height, 0)}},
                     {child}};
        kite::Node* node = loadWith(document(root, {}, -1, scriptControlled));
        // A failed load and a root without children both give null, so callers need to assert on
        // one pointer only.
        return node && node->getChildrenCount() ? node->getChildren().at(0) : nullptr;
    }

    kite::Node* loadWith(const std::string& bytes)
    {
        // A test may load several documents in a loop. The reader of the round before is released
        // here, and `manager()` is to be asked about the latest load.
        if (reader)
            reader->release();
        reader = new SBReader(library);
        return reader->loadFromData(dataOf(bytes), nullptr, kite::Size(480, 320));
    }

    NodeLoaderLibrary* library = nullptr;
    RecordingLoader* recorder = nullptr;
};

TEST_F(SceneBuilderPropertiesTest, ABlockOfBytesPlacesItsNode)
{
    W writer;
    // The order of these calls fixes the string table: "KTNode" is 0, "contentSize" 1 and
    // "position" 2. The raw block below depends on that, so a changed order stops at the assertion
    // and not at a puzzling position.
    writer.indexOf("KTNode");
    writer.indexOf("contentSize");
    ASSERT_EQ(writer.indexOf("position"), 2u);
    writer.sequences({}).str("KTNode").u(0).u(0);
    writer.propertyBlock({{1, "contentSize", W::typedPair(480, 320, 0)}});
    // One child follows the root's properties; the zero behind its raw block says that it has no
    // children of its own.
    writer.u(1).str("KTNode").u(0).u(0);
    writer.raw({0x02, 0x01, 0x01, 0x06, 0x00, 0x04, 0x50, 0x01, 0x04, 0xA0, 0x04, 0x02}).u(0);
    kite::Node* root = loadWith(writer.document());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1);
    EXPECT_EQ(root->getChildren().at(0)->getPosition(), kite::Vec2(10, 300));
}

TEST_F(SceneBuilderPropertiesTest, PositionsAndSizesFollowTheirTypes)
{
    struct PositionCase
    {
        float x, y;
        int type;
        float scale;
        kite::Vec2 expected;
    };
    // In a container of 480 x 320, (10, 20) of type 1 counts y from the top: 320 - 20 = 300. Type
    // 2 counts x from the right as well, 480 - 10 = 470, and type 3 does so for x alone. Type 4 is
    // a percentage: 50% of 480 is 240 and 25% of 320 is 80. Type 5 multiplies by the resolution
    // scale, here 2, and an unknown type gives (0, 0).
    const PositionCase positions[] = {
        {10, 20, 0, 1, {10, 20}},  {10, 20, 1, 1, {10, 300}}, {10, 20, 2, 1, {470, 300}},
        {10, 20, 3, 1, {470, 20}}, {50, 25, 4, 1, {240, 80}}, {10, 20, 5, 2, {20, 40}},
        {10, 20, 9, 1, {0, 0}},
    };
    for (const auto& c : positions)
    {
        SCOPED_TRACE(c.type);
        SBReader::setResolutionScale(c.scale);
        kite::Node* node = childWith({{0, "position", W::typedPair(c.x, c.y, c.type)}});
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), c.expected);
    }
    // The scale is static and the last position case set its own, so it is put back before the
    // sizes are read.
    SBReader::setResolutionScale(1);

    struct SizeCase
    {
        float w, h;
        int type;
        kite::Size container;
        kite::Size expected;
    };
    // Percentages are cut to whole numbers: 50% of 333 is 166.5 and becomes 166. Type 2 is what
    // the container leaves over, 480 - 30 = 450 and 320 - 20 = 300. Type 3 takes the width as a
    // percentage, while type 4 keeps it as given. An unknown type leaves the size as read.
    const SizeCase sizes[] = {
        {50, 50, 1, {333, 100}, {166, 50}},
        {30, 20, 2, {480, 320}, {450, 300}},
        {50, 50, 3, {333, 100}, {166, 50}},
        {50, 50, 4, {333, 100}, {50, 50}},
        {30, 20, 9, {480, 320}, {30, 20}},
        // A percent whose size no integer holds (a damaged document) stays a float.
        {5e28f, 50, 3, {333, 100}, {std::trunc(333 * 5e28f / 100), 50}},
    };
    for (const auto& c : sizes)
    {
        SCOPED_TRACE(c.type);
        // A new capture for each case, so that the message of the unknown type cannot be counted
        // for another one.
        kite::test::LogCapture log;
        kite::Node* node =
            childWith({{1, "contentSize", W::typedPair(c.w, c.h, c.type)}}, c.container);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getContentSize(), c.expected);
        EXPECT_EQ(log.contains("Unknown SB type."), c.type == 9);
    }
}

TEST_F(SceneBuilderPropertiesTest, ScaleOfTheResolutionTypeIsMultipliedAndItsBaseKeptAsRead)
{
    SBReader::setResolutionScale(2);
    // Naming "scale" in sequence 0, even without keyframes, makes it an animated property, and for
    // those the manager keeps a base value.
    kite::Node* node = childWith({{4, "scale", W::typedPair(1.5f, 1.5f, 1)}}, kite::Size(480, 320),
                                 "KTNode", {{0, {{"scale", 4, {}}}}});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);
    const kite::Value& base = manager()->getBaseValue(node, "scale");
    // The base is the pair and its type as read, 1.5, 1.5 and 1, not the 3.0 set on the node. A
    // base that was already multiplied would be doubled again when a run puts it back.
    ASSERT_EQ(base.asValueVector().size(), 3u);
    EXPECT_EQ(base.asValueVector()[0].asFloat(), 1.5f);
    EXPECT_EQ(base.asValueVector()[1].asFloat(), 1.5f);
    EXPECT_EQ(base.asValueVector()[2].asInt(), 1);
}

// A property for another platform is read and skipped, position and scale included.
TEST_F(SceneBuilderPropertiesTest, OnlyPlatformsZeroAndOneApply)
{
    for (int platform : {0, 1, 2})
    {
        SCOPED_TRACE(platform);
        W::Property position{0, "position", W::typedPair(10, 20, 0), platform};
        W::Property scale{4, "scale", W::typedPair(2, 2, 0), platform};
        W::Property rotation{5, "rotation", W::number(45), platform};
        // The tag comes last and has no platform of its own. It arrives as 5 only if the skipped
        // properties before it were read to their last byte.
        kite::Node* node = childWith({position, scale, rotation, {6, "tag", W::integer(5)}});
        ASSERT_NE(node, nullptr);
        const bool applies = platform != 2;
        EXPECT_EQ(node->getPosition(), applies ? kite::Vec2(10, 20) : kite::Vec2(0, 0));
        EXPECT_EQ(node->getScaleX(), applies ? 2.0f : 1.0f);
        EXPECT_EQ(node->getRotation(), applies ? 45.0f : 0.0f);
        EXPECT_EQ(node->getTag(), 5);
    }
}

TEST_F(SceneBuilderPropertiesTest, UnknownNamesBecomeCustomPropertiesOrAreLogged)
{
    kite::test::LogCapture log;
    // The type counts as much as the name: "scale" as a single number (7) is not the node's scale,
    // which is a typed pair (4), so it becomes a custom property and the node stays at 1.
    // "anchorpoint" differs from the known name in one letter, and a pair is logged and not handed
    // on.
    auto* node = dynamic_cast<AssigningNode*>(childWith({{6, "tag", W::integer(3)},
                                                         {6, "level", W::integer(4)},
                                                         {7, "scale", W::number(2)},
                                                         {24, "title", W::text("hello")},
                                                         {9, "lit", W::boolean(true)},
                                                         {2, "anchorpoint", W::pair(1, 1)}},
                                                        kite::Size(480, 320), "KTRecorder"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTag(), 3);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->properties["level"].getType(), kite::Value::Type::INTEGER);
    EXPECT_EQ(node->properties["level"].asInt(), 4);
    EXPECT_EQ(node->properties["scale"].asFloat(), 2.0f);
    EXPECT_EQ(node->properties["title"].asString(), "hello");
    EXPECT_TRUE(node->properties["lit"].asBool());
    // Asked with `count`, since the index operator would add the missing entry itself.
    EXPECT_EQ(node->properties.count("tag"), 0u);
    EXPECT_TRUE(log.contains("Unexpected property: 'anchorpoint'!\n"));
}

TEST_F(SceneBuilderPropertiesTest, FontFilesGetTheRootPathAndFontNamesDoNot)
{
    W::Node child{"KTRecorder",
                  {{17, "fntFile", W::text("fonts/big.fnt")}, {19, "fontName", W::text("Serif")}}};
    W::Node root{"KTNode", {}, {child}};
    // The root path has to be set before the load, so this test makes its own reader and does not
    // go through `loadWith`.
    reader = new SBReader(library);
    reader->setSBRootPath("res/");
    ASSERT_NE(reader->loadFromData(dataOf(document(root)), nullptr, kite::Size(480, 320)), nullptr);
    EXPECT_EQ(recorder->fontFiles, std::vector<std::string>{"res/fonts/big.fnt"});
    EXPECT_EQ(recorder->fontNames, std::vector<std::string>{"Serif"});
}

TEST_F(SceneBuilderPropertiesTest, EmptySpriteFrameIsNullAndRecordsNoBaseObject)
{
    // "displayFrame" is listed as animated, so a real frame would have been kept as the base
    // object. The sprite is made all the same.
    kite::Node* node = childWith({{10, "displayFrame", W::frame("", "")}}, kite::Size(480, 320),
                                 "KTSprite", {{0, {{"displayFrame", 10, {}}}}});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(manager()->getObject(node, "displayFrame"), nullptr);
}

TEST_F(SceneBuilderPropertiesTest, ScriptCallbacksGoToTheDocumentListsWithoutCallbackData)
{
    W::Node child{"KTRecorder", {{21, "block", W::callback("onTap", 1)}}};
    W::Node root{"KTNode", {}, {child}};
    // The last argument marks the document as controlled by a script, which sends the callback to
    // the manager's lists.
    kite::Node* node = loadWith(document(root, {}, -1, true));
    ASSERT_NE(node, nullptr);
    // The handler is still called once, but with a null callback.
    EXPECT_EQ(recorder->callbacks, std::vector<bool>{false});
    // Name, node and control event are kept in three lists that run in step: entry 0 of each
    // belongs to the same callback.
    ASSERT_EQ(manager()->getDocumentCallbackNames().size(), 1u);
    EXPECT_EQ(manager()->getDocumentCallbackNames()[0].asString(), "onTap");
    ASSERT_EQ(manager()->getDocumentCallbackNodes().size(), 1);
    EXPECT_EQ(manager()->getDocumentCallbackNodes().at(0), node->getChildren().at(0));
    ASSERT_EQ(manager()->getDocumentCallbackControlEvents().size(), 1u);
    EXPECT_EQ(manager()->getDocumentCallbackControlEvents()[0].asInt(), 1);
}

// Only the first override of a file node is checked against what the nested root lists.
TEST_F(SceneBuilderPropertiesTest, FileNodeOverridesMoveToTheNestedRoot)
{
    // The inner document lists "anchorPoint" as the property that may be overridden. It is written
    // to disk because a file node names its document by path.
    W::Node inner{"KTNode"};
    inner.extras = {{2, "anchorPoint", W::pair(0, 0)}};
    const std::string innerPath =
        kite::test::writeTemporaryFile("sb-overridable.sbi", document(inner));

    for (bool firstListed : {true, false})
    {
        SCOPED_TRACE(firstListed);
        W::Node file{"SBFile", {{23, "sbFile", W::text(innerPath)}}};
        // The listed override moves the nested anchor to (0.5, 0.5). The skew is not on the list
        // and is dropped, so the nested root keeps a skew of 0.
        W::Property first = firstListed ? W::Property{2, "anchorPoint", W::pair(0.5f, 0.5f)}
                                        : W::Property{27, "skew", W::pair(10, 10)};
        file.extras = {first, {9, "ignoreAnchorPointForPosition", W::boolean(true)}};
        W::Node root{"KTNode", {}, {file}};
        kite::Node* node = loadWith(document(root));
        ASSERT_NE(node, nullptr);
        kite::Node* nested = node->getChildren().at(0);
        // The child is the nested document's root itself, of exactly the class `Node`; no file
        // node is left in between.
        ASSERT_EQ(typeid(*nested), typeid(kite::Node));
        if (firstListed)
            EXPECT_EQ(nested->getAnchorPoint(), kite::Vec2(0.5f, 0.5f));
        else
            EXPECT_EQ(nested->getSkewX(), 0.0f);
        // The overrides after the first pass on their platform byte alone.
        EXPECT_TRUE(nested->isIgnoreAnchorPointForPosition());
        // Its list of overridable names made way for its own manager once the load was over.
        EXPECT_NE(dynamic_cast<SBAnimationManager*>(nested->getUserObject()), nullptr);
    }
}

} // namespace
