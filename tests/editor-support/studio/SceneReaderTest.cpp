/*
 * Drives the scene reader through scenes built as game object trees, written as JSON text and as
 * the binary form of the same text, then loaded through the reader's shared instance. Many of the
 * tests repeat their checks for both forms, so a difference between the two parsers shows up as a
 * failure in one pass. The rest cover damaged input, truncated files, node lifetime and the
 * component callback. The reader and the trigger manager outlive a single load, so the teardown
 * has to clear what a test left in them, and a lookup by tag refers to the scene loaded last.
 */
#include "kite/editor-support/studio/ComAttribute.h"
#include "kite/editor-support/studio/ComRender.h"
#include "kite/editor-support/studio/ComponentSource.h"
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/SceneReader.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "kite/editor-support/studio/stExpCsbNode.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/WeakRef.h"
#include "kite/scene/Sprite.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using studio::SceneReader;
using Writer = kite::test::SceneFileWriter;
using Attach = SceneReader::AttachComponentType;

// The name is also the key under which the tests look the component up on the loaded node, so two
// components of one object need different names unless the clash itself is being tested.
Writer::Component sprite(const std::string& name, const std::string& path = "red.png")
{
    Writer::Component component;
    component.className = "KTSprite";
    component.name = name;
    component.path = path;
    return component;
}

Writer::Component attributes(const std::string& name, const std::string& path)
{
    Writer::Component component;
    component.className = "KTComAttribute";
    component.name = name;
    component.path = path;
    return component;
}

// Attribute values are raw JSON text: tag 5 is stored as a bare 5, while a string value has to
// bring its own quotes, as the "hero" name does further down.
Writer::GameObject tagged(int tag, std::vector<Writer::GameObject> children = {})
{
    Writer::GameObject object;
    object.attributes = {{"objecttag", std::to_string(tag)}};
    object.children = std::move(children);
    return object;
}

// Lines with text: the reader's fixed texts end in a line break of their own.
size_t lineCount(const std::string& text)
{
    // A line is counted at its first character that is no line break, so blank lines add nothing:
    // "a\n\nb\n" gives 2, and text of line breaks alone gives 0.
    size_t lines = 0;
    bool inLine = false;
    for (char c : text)
    {
        if (c != '\n' && !inLine)
            ++lines;
        inLine = c != '\n';
    }
    return lines;
}

// Supplies the picture and attribute files that the scenes name, and clears the shared reader and
// trigger manager after each test. Drawing and pixel reading come from the base fixture.
class StudioSceneReaderTest : public kite::test::PixelFrameFixture
{
protected:
    void SetUp() override
    {
        PixelFrameFixture::SetUp();
        eventDispatcher->setEnabled(true);
        // Two solid colours let a pixel tell which sprite was drawn. The two attribute files
        // differ only in "v", so the value read back tells which file was used.
        pictures.writeSolidPng("red.png", 8, 8, kite::test::kOpaqueRed);
        pictures.writeSolidPng("blue.png", 8, 8, 0x0000FFFFu);
        pictures.writeText("one.json", R"({"v":1})");
        pictures.writeText("two.json", R"({"v":2})");
    }
    void TearDown() override
    {
        // A test's callback may capture its local variables by reference. They are gone by now, so
        // the callback must be removed before anything else can load a scene.
        reader()->setTarget(nullptr);
        // Triggers live in a shared manager. Dropping it keeps trigger 1 of one test from being
        // found by a later test that expects none.
        studio::TriggerMng::destroyInstance();
        PixelFrameFixture::TearDown();
    }

    static SceneReader* reader() { return SceneReader::getInstance(); }

    // Writes the scene as "<name>.json" and its binary twin as "<name>.csb"; returns the name
    // of the form asked for.
    std::string write(const std::string& name, const std::string& json, bool binary)
    {
        pictures.writeText(name + ".json", json);
        const std::vector<char> bytes = Writer::binary(json);
        // An empty result only matters when the binary form is wanted. Deliberately broken JSON
        // may have no binary form, and such a case still has to run as a JSON load.
        EXPECT_TRUE(!binary || !bytes.empty()) << "the writer cannot store " << name;
        pictures.writeText(name + ".csb", std::string(bytes.begin(), bytes.end()));
        return name + (binary ? ".csb" : ".json");
    }

    // The file is called "scene" on every call, so a second load overwrites the first one's files.
    // A test that compares two loads has to look at the nodes, not at the files.
    kite::Node* load(const std::string& json, bool binary, Attach attach = Attach::OWN_NODE)
    {
        return reader()->createNodeWithSceneFile(write("scene", json, binary), attach);
    }

    kite::test::PictureFolder pictures;
};

// False stands for JSON and true for binary, the same meaning as the "binary" parameter of write
// and load.
const bool kBothForms[] = {false, true};

TEST_F(StudioSceneReaderTest, ExtensionDecidesTheForm)
{
    const std::string json = Writer::json(tagged(3));
    // Three spellings of the extension must reach the JSON parser, so the comparison cannot depend
    // on letter case. The tag of 3 shows that the content was read, not merely that some node came
    // back.
    for (const char* name : {"s.json", "s.Json", "s.JSON"})
    {
        pictures.writeText(name, json);
        kite::Node* root = reader()->createNodeWithSceneFile(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->getTag(), 3);
    }
    // One name without an extension and one with an extension that is no scene form. Both must
    // give null and a single logged line that quotes the name in brackets.
    for (const char* name : {"scene", "s.png"})
    {
        kite::test::LogCapture log;
        EXPECT_EQ(reader()->createNodeWithSceneFile(name), nullptr);
        EXPECT_TRUE(log.contains(std::string("read file [") + name + "] error!\n")) << log.text();
        EXPECT_EQ(lineCount(log.text()), 1u);
    }
}

TEST_F(StudioSceneReaderTest, AttachModesPlaceTheLastRenderComponent)
{
    // The two render components differ in name and colour, so both a component lookup and a pixel
    // can tell which of them was kept.
    Writer::GameObject object = tagged(5);
    object.components = {sprite("first", "red.png"), sprite("second", "blue.png")};
    Writer::GameObject root;
    root.children = {object};
    const std::string json = Writer::json(root);
    for (bool binary : kBothForms)
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        // Mode 0: an empty node of its own, the render node its child through the component.
        kite::Node* owned = reader()->getNodeByTag(5) ? nullptr : nullptr;
        kite::Node* root0 = load(json, binary, Attach::OWN_NODE);
        ASSERT_NE(root0, nullptr);
        owned = reader()->getNodeByTag(5);
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(dynamic_cast<kite::Sprite*>(owned), nullptr);
        // With two render components on one object the later one wins: "first" is gone and
        // "second" holds the node that is drawn.
        EXPECT_EQ(owned->getComponent("first"), nullptr);
        auto* render = dynamic_cast<studio::ComRender*>(owned->getComponent("second"));
        ASSERT_NE(render, nullptr);
        ASSERT_EQ(owned->getChildrenCount(), 1u);
        // The same node must be reachable in two ways, as the object's only child and through the
        // component. A second copy under the object would fail the count or the comparison.
        EXPECT_EQ(owned->getChildren().at(0), render->getNode());

        // Mode 1: the second sprite is the game object's node, and no render component stays.
        kite::Node* root1 = load(json, binary, Attach::RENDERER_AS_NODE);
        ASSERT_NE(root1, nullptr);
        // The tag is set on the game object in the file, so finding a sprite under tag 5 shows
        // that the object's attributes were applied to the render node that took its place.
        auto* node = dynamic_cast<kite::Sprite*>(reader()->getNodeByTag(5));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), root1);
        EXPECT_EQ(node->getComponent("first"), nullptr);
        EXPECT_EQ(node->getComponent("second"), nullptr);
        drawFrame(root1);
        // The object has no position and sits at the origin. Blue there, with full alpha, confirms
        // that the picture of the second component was drawn and not the red one of the first.
        EXPECT_EQ(kite::test::readPixelRGBA(0, 0), 0x0000FFFFu);
        // The mode passed to a load must hold for that load only. If it stayed behind, a later
        // load that relies on the reader's own mode would attach its components differently.
        EXPECT_EQ(reader()->getAttachComponentType(), Attach::OWN_NODE);
    }
}

TEST_F(StudioSceneReaderTest, ModeOneSceneLeavesNoNodeAliveOnceDropped)
{
    // Tag 5 is the object replaced by its sprite and tag 6 is its child, so the test covers the
    // swapped node as well as a node that has to be moved under it.
    Writer::GameObject object = tagged(5, {tagged(6)});
    object.components = {sprite("s")};
    Writer::GameObject root;
    root.children = {object};
    for (bool binary : kBothForms)
    {
        // Weak references do not keep the nodes alive, so after the pool ends they show whether
        // someone else still holds one. They are declared outside the pool's block to outlast it.
        kite::WeakRef<kite::Node> rootNode;
        kite::WeakRef<kite::Node> objectNode;
        kite::WeakRef<kite::Node> childNode;
        {
            // Nodes handed out by the load are released when this pool ends. No test code retains
            // them, so any node still alive afterwards is held by a reference that was never given
            // up.
            kite::AutoreleasePool pool{"scene"};
            rootNode.reset(load(Writer::json(root), binary, Attach::RENDERER_AS_NODE));
            objectNode.reset(reader()->getNodeByTag(5));
            childNode.reset(reader()->getNodeByTag(6));
            // Without these two checks the test would pass on nothing: a lookup that failed would
            // leave the weak reference empty from the start.
            ASSERT_NE(objectNode.get(), nullptr);
            ASSERT_NE(childNode.get(), nullptr);
        }
        EXPECT_EQ(rootNode.get(), nullptr) << binary;
        EXPECT_EQ(objectNode.get(), nullptr) << binary;
        EXPECT_EQ(childNode.get(), nullptr) << binary;
        // The reader must not hand out a node of a scene that no longer exists.
        EXPECT_EQ(reader()->getNodeByTag(5), nullptr);
    }
}

TEST_F(StudioSceneReaderTest, SpriteDrawsAtItsGameObjectAndRootRenderIsIgnored)
{
    Writer::GameObject object;
    object.attributes = {{"x", "20"}, {"y", "30"}};
    object.components = {sprite("s")};
    Writer::GameObject root;
    // The root gets a render component too, which the reader is expected to leave out: the root
    // then has neither the component nor an extra child, only the one object.
    root.components = {sprite("rootSprite")};
    root.children = {object};
    for (bool binary : kBothForms)
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        kite::Node* scene = load(Writer::json(root), binary);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getComponent("rootSprite"), nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        drawFrame(scene);
        // The object is placed at x 20, y 30 and its sprite has no offset of its own, so the red
        // picture must cover that pixel. The pixel at 40, 10 is more than the picture's 8 pixels
        // away and keeps the clear colour.
        EXPECT_EQ(kite::test::readPixelRGBA(20, 30), kite::test::kOpaqueRed);
        EXPECT_EQ(kite::test::readPixelRGBA(40, 10), kClearColour);
    }
}

TEST_F(StudioSceneReaderTest, AttributesInBothForms)
{
    Writer::GameObject full;
    // Each value differs from the one a fresh node would have, so an attribute that is skipped
    // cannot pass unnoticed. The fractional and negative numbers show that neither part is lost.
    full.attributes = {{"x", "3.5"},       {"y", "-2"},        {"visible", "0"},
                       {"objecttag", "7"}, {"zorder", "4"},    {"scalex", "2"},
                       {"scaley", "0.5"},  {"rotation", "45"}, {"name", "\"hero\""}};
    full.canvasWidth = 30;
    full.canvasHeight = 20;
    Writer::GameObject bare;
    Writer::GameObject root;
    root.canvasWidth = 64;
    root.canvasHeight = 48;
    root.children = {full, bare};
    for (bool binary : kBothForms)
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        kite::Node* scene = load(Writer::json(root), binary);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 2u);
        kite::Node* node = scene->getChildByName("hero");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), kite::Vec2(3.5f, -2));
        EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(node->getTag(), 7);
        EXPECT_EQ(node->getLocalZOrder(), 4);
        EXPECT_FLOAT_EQ(node->getScaleX(), 2);
        EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
        EXPECT_FLOAT_EQ(node->getRotation(), 45);
        // The canvas size is a JSON-only member, the root's included.
        const kite::Size canvas = binary ? kite::Size() : kite::Size(30, 20);
        EXPECT_EQ(node->getContentSize(), canvas);
        EXPECT_EQ(scene->getContentSize(), binary ? kite::Size() : kite::Size(64, 48));

        // The object without attributes has no name to search for, so it is found by exclusion.
        // The check then does not depend on which of the two children comes first.
        kite::Node* plain = scene->getChildren().at(0) == node ? scene->getChildren().at(1)
                                                               : scene->getChildren().at(0);
        EXPECT_TRUE(plain->isVisible());
        // Absent attributes must leave a node's usual state: visible, tag -1 and scale 1, not the
        // zeros that an unread number might give.
        EXPECT_EQ(plain->getTag(), -1);
        EXPECT_EQ(plain->getScaleX(), 1);
    }
}

TEST_F(StudioSceneReaderTest, TargetCallbackSeesEveryComponentEntry)
{
    // A class the factory does not know, placed last, so that the callback is seen to run even for
    // an entry that yields no component.
    Writer::Component unknown;
    unknown.className = "KTMystery";
    Writer::GameObject object;
    object.components = {sprite("s"), attributes("a", "one.json"), unknown};
    Writer::GameObject root;
    root.children = {object};
    // What one callback run was given. The class name is stored as text, because the record behind
    // "source" is filled again for the next component and cannot be read later.
    struct Call
    {
        kite::Ref* component;
        void* source;
        std::string className;
    };
    for (bool binary : kBothForms)
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        std::vector<Call> calls;
        // Runs during the load, once for each component entry. The source is null for JSON, so the
        // class name stays empty there and the record is read only in the binary form.
        reader()->setTarget([&](kite::Ref* component, void* source) {
            std::string className;
            if (auto* record = static_cast<studio::ComponentSource*>(source))
                className = record->binaryNode[1].getValue(record->loader);
            calls.push_back({component, source, className});
        });
        ASSERT_NE(load(Writer::json(root), binary), nullptr);
        // Three entries, three calls, in file order: the render component, the attribute
        // component, then null for the unknown class.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_NE(dynamic_cast<studio::ComRender*>(calls[0].component), nullptr);
        EXPECT_NE(dynamic_cast<studio::ComAttribute*>(calls[1].component), nullptr);
        EXPECT_EQ(calls[2].component, nullptr);
        if (!binary)
        {
            for (const Call& call : calls)
                EXPECT_EQ(call.source, nullptr);
            continue;
        }
        // One record for the object, filled for the component just read.
        EXPECT_NE(calls[0].source, nullptr);
        EXPECT_EQ(calls[1].source, calls[0].source);
        EXPECT_EQ(calls[2].source, calls[0].source);
        EXPECT_EQ(calls[0].className, "KTSprite");
        EXPECT_EQ(calls[1].className, "KTComAttribute");
        // An unknown class makes no component, and the record keeps the one before.
        EXPECT_EQ(calls[2].className, "KTComAttribute");
    }
}

TEST_F(StudioSceneReaderTest, SecondComponentOfANameIsNotAdded)
{
    Writer::GameObject object = tagged(2);
    // Both components are called "stats" but read different files, so the value of "v" tells which
    // one the node kept.
    object.components = {attributes("stats", "one.json"), attributes("stats", "two.json")};
    Writer::GameObject root;
    root.children = {object};
    for (bool binary : kBothForms)
    {
        ASSERT_NE(load(Writer::json(root), binary), nullptr);
        auto* stats =
            dynamic_cast<studio::ComAttribute*>(reader()->getNodeByTag(2)->getComponent("stats"));
        ASSERT_NE(stats, nullptr);
        // A value of 1 comes from "one.json": the first component stays and the later one of the
        // same name is dropped, not swapped in.
        EXPECT_EQ(stats->getInt("v"), 1) << binary;
    }
}

TEST_F(StudioSceneReaderTest, NodeByTagSearchesDepthFirstAndForgetsADroppedScene)
{
    // The root carries 9; 4 sits deep in the first child and directly under the second.
    Writer::GameObject root = tagged(9, {tagged(1, {tagged(2, {tagged(4)})}), tagged(4)});
    Writer::GameObject other;
    other.className = "KTSprite";
    root.children.push_back(other);
    root.children.push_back(tagged(8));
    for (bool binary : kBothForms)
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        kite::Node* scene = nullptr;
        {
            kite::AutoreleasePool pool{"scene"};
            scene = load(Writer::json(root), binary);
            // A lookup by tag needs a loaded scene, so a failed load must stop the test here.
            ASSERT_NE(scene, nullptr);
            // The object that is no "KTNode" is left out; its later sibling is read.
            EXPECT_EQ(scene->getChildrenCount(), 3u);
            // The search starts at the root itself, not at its children.
            EXPECT_EQ(reader()->getNodeByTag(9), scene);
            kite::Node* deep = reader()->getNodeByTag(4);
            ASSERT_NE(deep, nullptr);
            // Depth first finds the 4 whose parent has tag 2. Level by level, the 4 directly under
            // the root would be met first, and its parent has tag 9.
            EXPECT_EQ(deep->getParent()->getTag(), 2);
            EXPECT_NE(reader()->getNodeByTag(8), nullptr);
            EXPECT_EQ(reader()->getNodeByTag(77), nullptr);
        }
        // The end of the pool released the scene, so "scene" must not be used any more. Asking by
        // tag is the one check left, and it has to answer null.
        EXPECT_EQ(reader()->getNodeByTag(9), nullptr);
    }
}

TEST_F(StudioSceneReaderTest, RefusalsLogOneLineAndNeverCrash)
{
    using Damage = Writer::Damage;
    // One damaged scene and the form it is loaded in. Damage near the root gives no node at all,
    // damage further in gives a root without the damaged part.
    struct Case
    {
        const char* label;
        std::string json;
        bool binary;
        // What still reads: the root node, and whether the root's game object was built.
        bool rootMade;
        bool childMade;
    };
    const Case cases[] = {
        {"json not parsing", "{\"classname\":", false, false, false},
        {"json root not object", Writer::damaged(Damage::RootNotObject), false, false, false},
        {"json root not KTNode", R"({"classname":"KTSprite","gameobjects":[]})", false, false,
         false},
        {"json nested too deep", Writer::nested(100000), false, false, false},
        {"binary root not object", Writer::damaged(Damage::RootNotObject), true, false, false},
        {"binary root of three children", Writer::damaged(Damage::RootWithThreeChildren), true,
         false, false},
        {"binary object of one child", Writer::damaged(Damage::ObjectWithOneChild), true, true,
         true},
        {"binary component without file data",
         Writer::damaged(Damage::ComponentWithoutFileDataChild), true, true, true},
        {"binary triggers not array", Writer::damaged(Damage::TriggersNotArray), true, true, true},
        {"binary nested too deep", Writer::nested(300), true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string name = write("damaged", c.json, c.binary);
        kite::test::LogCapture log;
        kite::Node* root = reader()->createNodeWithSceneFile(name);
        EXPECT_EQ(root != nullptr, c.rootMade);
        if (root)
        {
            // The damaged part is left out; the sound child game object is read.
            ASSERT_GE(root->getChildrenCount(), 1u);
            EXPECT_TRUE(root->getChildren().back()->getComponent("s") == nullptr);
        }
        // Exactly one line: a silent refusal fails, and so does one fault reported again at
        // several levels of the tree.
        EXPECT_EQ(lineCount(log.text()), 1u) << log.text();
        if (!root)
            EXPECT_TRUE(log.contains(name)) << "a failed load names its file: " << log.text();
        // Neither a failed load nor a damaged trigger list may leave a trigger behind. The case
        // that does register trigger 1 therefore has to come after this loop.
        EXPECT_EQ(studio::TriggerMng::getInstance()->getTrigger(1), nullptr);
    }
    // A JSON root that is no "KTNode" still hands its triggers over.
    {
        // The root's class is refused and no node comes back, yet trigger 1 is registered, so the
        // triggers are handed over whether or not the root is accepted.
        kite::test::LogCapture log;
        const std::string name = write(
            "triggered", R"({"classname":"KTSprite","Triggers":[{"id":1,"events":[]}]})", false);
        EXPECT_EQ(reader()->createNodeWithSceneFile(name), nullptr);
        EXPECT_NE(studio::TriggerMng::getInstance()->getTrigger(1), nullptr);
        EXPECT_EQ(lineCount(log.text()), 1u) << log.text();
    }
    for (const char* missing : {"absent.json", "absent.csb", ""})
    {
        kite::test::LogCapture log;
        EXPECT_EQ(reader()->createNodeWithSceneFile(missing), nullptr);
        EXPECT_TRUE(log.contains(missing)) << log.text();
        EXPECT_EQ(lineCount(log.text()), 1u) << log.text();
        EXPECT_FALSE(log.contains("[]")) << log.text();
    }
}

TEST_F(StudioSceneReaderTest, EveryProperPrefixOfABinarySceneIsRefused)
{
    // The scene has nested objects, a render and an attribute component and a trigger, so that the
    // cuts below fall into each of these parts.
    Writer::GameObject object = tagged(3);
    object.components = {sprite("s"), attributes("a", "one.json")};
    Writer::GameObject root;
    root.children = {object};
    const std::vector<char> bytes =
        Writer::binary(Writer::json(root, R"([{"id":1,"events":[{"id":3}]}])"));
    ASSERT_FALSE(bytes.empty());
    // Starts at 0, an empty file, and stops one byte short of the whole. Each cut must be refused
    // as a whole, with one logged line and no partly built scene.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        pictures.writeText("prefix.csb", std::string(bytes.data(), length));
        kite::test::LogCapture log;
        EXPECT_EQ(reader()->createNodeWithSceneFile("prefix.csb"), nullptr) << length;
        EXPECT_EQ(lineCount(log.text()), 1u) << length << ": " << log.text();
    }
    // The uncut bytes must load. Without this the loop above would also pass for a scene that is
    // unreadable at any length.
    pictures.writeText("prefix.csb", std::string(bytes.begin(), bytes.end()));
    EXPECT_NE(reader()->createNodeWithSceneFile("prefix.csb"), nullptr);
}

TEST_F(StudioSceneReaderTest, VersionFactoryAndTeardown)
{
    EXPECT_STREQ(SceneReader::sceneReaderVersion(), "1.0.0.0");
    SceneReader* first = reader();
    EXPECT_EQ(reader(), first);
    // The components are created by name, as a string in a file would ask for them, so a name
    // missing from the factory shows up here as null.
    for (const char* name : {"ComAttribute", "ComRender", "ComAudio", "ComController"})
    {
        kite::Ref* made = kite::ObjectFactory::getInstance()->createObject(name);
        EXPECT_NE(dynamic_cast<kite::Component*>(made), nullptr) << name;
    }
    // The next request must make a new reader. Only null is ruled out: "first" is dead by then,
    // and a new object may well get the same address, so comparing the two would prove nothing.
    SceneReader::destroyInstance();
    EXPECT_NE(reader(), nullptr);
}

} // namespace
