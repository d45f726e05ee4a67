/*
 * Loads small binary node files through CSLoader and checks the trees, callbacks, caches and log
 * lines that come of it. A test builds options and trees with a CsbFileWriter, saves them under a
 * name and calls createNode with that name. The later tests set widgets in and around handler
 * nodes, show the result in a running scene and tap it: a callback named in a file makes a call
 * only if loading bound the widget to a handler. The final test does the same with the editor's
 * XML documents, where other rules choose the handler.
 */
#include "kite/editor-support/studio/CSLoader.h"

#include "kite/editor-support/studio/ComAudio.h"
#include "kite/editor-support/studio/ComAudioReader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/scene/Scene.h"
#include "kite/ui/Layout.h"
#include "kite/ui/LayoutComponent.h"
#include "tests/editor-support/studio/NodeFileFixture.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/CsdDocumentWriter.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>
#include "tests/support/SceneWithoutDirector.h"

using namespace kite;
using namespace kite::test;

namespace {

using Names = std::vector<std::string>;

class CSLoaderTest : public NodeFileTest
{};

TEST_F(CSLoaderTest, FileGivesTheTreeWithItsNodesOptions)
{
    CsbFileWriter writer;
    // Most values differ from a node's defaults so that an option that isn't applied would show. R
    // is 300, which doesn't fit in a byte.
    const auto hero = writer.options("NodeReader", R"(<X Name="hero" ActionTag="7" Tag="3"
        ZOrder="2" VisibleForFrame="False" Alpha="0" UserData="k=v" RotationSkewX="30">
      <Position X="10" Y="20"/><Scale ScaleX="1" ScaleY="2"/><AnchorPoint ScaleX="0.5" ScaleY="0"/>
      <CColor A="255" R="300" G="0" B="0"/><Size X="64" Y="32"/></X>)");
    const auto single = writer.node(
        "SingleNode", writer.options("SingleNodeReader", R"(<X Name="single" Tag="5"/>)"));
    save("hero.csb", writer, writer.node("Node", hero, {plain(writer, "first"), single}));

    Node* root = CSLoader::createNode("hero.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "hero");
    EXPECT_EQ(root->getTag(), 3);
    EXPECT_EQ(root->getLocalZOrder(), 2);
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getOpacity(), 0);
    EXPECT_EQ(root->getPosition(), Vec2(10, 20));
    EXPECT_FLOAT_EQ(root->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(root->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(root->getRotationSkewX(), 30.0f);
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0));
    // The red of 300 wraps to 300 - 256 = 44 and isn't clamped to 255.
    EXPECT_EQ(root->getColor(), Color3B(44, 0, 0));
    EXPECT_EQ(root->getContentSize(), Size(64, 32));
    auto* extension = dynamic_cast<studio::ObjectExtensionData*>(root->getUserObject());
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->getCustomProperty(), "k=v");
    EXPECT_EQ(extension->getActionTag(), 7);
    // The options say nothing about layout, yet the node carries the layout component.
    EXPECT_NE(root->getComponent(ui::LayoutComponent::NAME), nullptr);

    EXPECT_EQ(childNames(root), (Names{"first", "single"}));
    EXPECT_EQ(root->getChildByName("single")->getTag(), 5);
}

TEST_F(CSLoaderTest, ExtensionChoosesTheFileKind)
{
    // Each name gets the same valid binary contents, so nothing but the name can make the results
    // differ.
    for (const char* name : {"t.csb", "t.CSB", "csb", "t.png", "t.json"})
    {
        CsbFileWriter writer;
        save(name, writer, plain(writer, "root"));
    }
    struct Case
    {
        const char* name;
        bool withCallback;
        bool built;
    };
    // Case matters in the extension, so "t.CSB" is refused, while a bare "csb" without a dot is
    // accepted. "t.json" holds binary contents, not JSON, and gives no node. The names tried both
    // ways fare the same with a callback as without one.
    const Case cases[] = {
        {"t.csb", false, true},  {"t.CSB", false, false},  {"csb", false, true},
        {"t.png", false, false}, {"t.json", false, false}, {"t.csb", true, true},
        {"csb", true, true},     {"t.json", true, false},  {"t.png", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.withCallback ? " with a callback" : ""));
        Node* node = c.withCallback ? CSLoader::createNode(c.name, [](Ref*) {})
                                    : CSLoader::createNode(c.name);
        EXPECT_EQ(node != nullptr, c.built);
    }
}

TEST_F(CSLoaderTest, JsonFileRecordsItsFolderUnlessRecordingIsOff)
{
    CSLoader* loader = CSLoader::getInstance();
    // No such file is written, so the load gives null, yet the folder in its name is recorded by
    // the loader and the widget reader.
    EXPECT_EQ(CSLoader::createNode("ui/scenes/t.json"), nullptr);
    EXPECT_EQ(loader->getJsonPath(), "ui/scenes/");
    EXPECT_EQ(studio::GUIReader::getInstance()->getFilePath(), "ui/scenes/");

    // A name without a slash has no folder, so the one recorded before doesn't stay in force.
    loader->createNodeFromJson("bare.json");
    EXPECT_EQ(loader->getJsonPath(), "");

    // With recording off, the load neither keeps "set/" nor takes "ui/": both paths are empty
    // afterwards.
    loader->setJsonPath("set/");
    loader->setRecordJsonPath(false);
    loader->createNodeFromJson("ui/t.json");
    EXPECT_EQ(loader->getJsonPath(), "");
    EXPECT_EQ(studio::GUIReader::getInstance()->getFilePath(), "");
}

TEST_F(CSLoaderTest, JsonFileCachesItsAnimationUnderItsName)
{
    // The file has an action but no node tree, so the load gives null; the action is cached all
    // the same.
    pictures.writeText("scene.json", R"({"action": {"duration": 30}})");
    EXPECT_EQ(CSLoader::getInstance()->createNodeFromJson("scene.json"), nullptr);
    // Read again from a changed file, the name gives the action cached by the load.
    pictures.writeText("scene.json", R"({"action": {"duration": 60}})");
    auto* action =
        studio::timeline::ActionTimelineCache::getInstance()->loadAnimationActionWithFile(
            "scene.json");
    ASSERT_NE(action, nullptr);
    // 30 is the duration in the first text; reading the file again would have given 60.
    EXPECT_EQ(action->getDuration(), 30);
    EXPECT_EQ(CSLoader::getInstance()->loadNodeWithFile("missing.json"), nullptr);
}

TEST_F(CSLoaderTest, NodeWithoutReaderIsLeftOutWithItsSubtree)
{
    CsbFileWriter writer;
    const auto options = [&](const char* name) {
        return writer.options("NodeReader", std::string("<X Name=\"") + name + "\"/>");
    };
    // Its child has a class that can be read, which shows that leaving a node out takes its
    // children along.
    const auto mystery = writer.node("Mystery", options("mystery"), {plain(writer, "lost")});
    // The custom class name replaces the class name, though "Node" has a reader.
    const auto custom =
        writer.node("Node", options("custom"), {plain(writer, "lost too")}, "Mystery");
    // Project nodes have no reader yet.
    const auto project = writer.node("ProjectNode", options("project"));
    // "kept" stands last, so it is built only if loading goes on after the three nodes that are
    // left out.
    save("classes.csb", writer,
         plain(writer, "root", {mystery, custom, project, plain(writer, "kept")}));

    LogCapture log;
    // Filled by the callback, which sees neither the nodes left out nor the root.
    Names seen;
    Node* root = CSLoader::createNode(
        "classes.csb", [&](Ref* node) { seen.push_back(static_cast<Node*>(node)->getName()); });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(childNames(root), (Names{"kept"}));
    EXPECT_EQ(seen, (Names{"kept"}));
    // One line for each of the three nodes left out; the children lost with them add none.
    EXPECT_EQ(lineCount(log), 3u) << log.text();
    EXPECT_TRUE(log.contains("'Mystery'"));
    EXPECT_TRUE(log.contains("'ProjectNode'"));
}

TEST_F(CSLoaderTest, ClassNamesChooseTheirReaders)
{
    CsbFileWriter writer;
    const auto panel = writer.node(
        "Panel", writer.options("LayoutReader", R"(<X Name="panel" ClipAble="True"/>)"));
    const auto single =
        writer.node("SingleNode", writer.options("SingleNodeReader", R"(<X Name="single"/>)"));
    const auto audio =
        writer.node("SimpleAudio", writer.options(studio::ComAudioReader::getInstance(),
                                                  R"(<X Name="music" Loop="True" Tag="6">
          <FileData Path="sound/a.mp3" Type="Normal"/></X>)"));
    save("classes.csb", writer, plain(writer, "root", {panel, single, audio}));

    Node* root = CSLoader::createNode("classes.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(childNames(root), (Names{"panel", "single", "music"}));
    EXPECT_NE(dynamic_cast<ui::Layout*>(root->getChildByName("panel")), nullptr);
    // typeid asks for exactly Node, where a dynamic_cast would accept a derived class too.
    EXPECT_EQ(typeid(*root->getChildByName("single")), typeid(Node));

    // An audio node is a plain node with the common options, carrying the component.
    Node* music = root->getChildByName("music");
    EXPECT_EQ(typeid(*music), typeid(Node));
    EXPECT_EQ(music->getTag(), 6);
    // The component is named after its node, so "music" finds both.
    auto* component = dynamic_cast<studio::ComAudio*>(music->getComponent("music"));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getFile(), "sound/a.mp3");
    EXPECT_TRUE(component->isLoop());
}

TEST_F(CSLoaderTest, LoadCallbackSeesEachNodeButTheRootAfterItsChildren)
{
    CsbFileWriter writer;
    const auto a = plain(writer, "a", {plain(writer, "a1"), plain(writer, "a2")});
    const auto b = plain(writer, "b", {plain(writer, "b1", {plain(writer, "b11")})});
    save("order.csb", writer, plain(writer, "root", {a, b}));

    Names seen;
    ASSERT_NE(
        CSLoader::createNode(
            "order.csb", [&](Ref* node) { seen.push_back(static_cast<Node*>(node)->getName()); }),
        nullptr);
    // Children come before their parent, and siblings in file order: a1 and a2, then a; b11, then
    // b1, then b. The root isn't passed to the callback and is only returned.
    EXPECT_EQ(seen, (Names{"a1", "a2", "a", "b11", "b1", "b"}));
}

TEST_F(CSLoaderTest, SpriteSheetsAreCachedBeforeTheNodesAreBuilt)
{
    pictures.writeSolidPng("sheet.png", 8, 8, kOpaqueRed);
    pictures.writeText(
        "sheet.plist",
        plistxml::sheet(2, plistxml::dict({{"f.png", plistxml::format2Frame("{{0,0},{8,8}}")}}),
                        "sheet.png"));
    CsbFileWriter writer;
    // No node refers to the sheet, so listing the plist in the file is what gets it loaded.
    writer.addPlistFile("sheet.plist");
    save("sheets.csb", writer,
         writer.node("SheetProbe", writer.options("NodeReader", "<X Name=\"probe\"/>")));

    // The probe is made while the tree is built, and sawFrame tells whether it saw the frame.
    // Looking in the cache after the load wouldn't show which of the two came first.
    auto* probe = dynamic_cast<SheetProbe*>(CSLoader::createNode("sheets.csb"));
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->sawFrame);
}

TEST_F(CSLoaderTest, UsedFileCacheKeepsTheFirstReadOfAFile)
{
    // Replaces the file with one whose root has another name, so the name of a loaded root tells
    // which version was read.
    const auto write = [&](const std::string& rootName) {
        CsbFileWriter writer;
        save("used-file-cache.csb", writer, plain(writer, rootName));
    };
    CSLoader* loader = CSLoader::getInstance();
    write("first");
    loader->set_used_file_cache(true);
    ASSERT_NE(CSLoader::createNode("used-file-cache.csb"), nullptr);

    write("second");
    EXPECT_EQ(CSLoader::createNode("used-file-cache.csb")->getName(), "first");
    // With the cache off, the next load sees the file as it is now.
    loader->set_used_file_cache(false);
    EXPECT_EQ(CSLoader::createNode("used-file-cache.csb")->getName(), "second");
}

TEST_F(CSLoaderTest, BindCallbackTakesTheThreeTypesOfAHandler)
{
    // Serves as a handler that takes "onTap", while the plain node below is a node that can't
    // handle callbacks.
    HandlerNode* handler = HandlerNode::create();
    handler->setName("h");
    ui::Widget* widget = ui::Widget::create();
    Node* plainNode = Node::create();
    CSLoader* loader = CSLoader::getInstance();
    struct Case
    {
        const char* name;
        const char* type;
        ui::Widget* sender;
        Node* handler;
        bool bound;
    };
    // The type must be spelled exactly "Click", "Touch" or "Event", so "click" fails. The later
    // cases change one thing each from the first: the callback name, a null sender, a null
    // handler, and a handler of the wrong class.
    const Case cases[] = {
        {"onTap", "Click", widget, handler, true},    {"onTap", "Touch", widget, handler, true},
        {"onTap", "Event", widget, handler, true},    {"onTap", "click", widget, handler, false},
        {"onTap", "", widget, handler, false},        {"unknown", "Click", widget, handler, false},
        {"onTap", "Click", nullptr, handler, false},  {"onTap", "Click", widget, nullptr, false},
        {"onTap", "Click", widget, plainNode, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.type);
        EXPECT_EQ(loader->bindCallback(c.name, c.type, c.sender, c.handler), c.bound);
    }
}

// A tree loaded into a running scene on the headless view, its widgets tapped through the view.
class CSLoaderHandlerTest : public NodeFileTest
{
protected:
    void SetUp() override
    {
        NodeFileTest::SetUp();
        scene = Scene::create();
        runWithScene(scene);
        stepFrames(1);
    }

    // A touchable 16 x 16 widget at (x, y), anchored at its bottom left, read by WidgetReader
    // from the editor's XML; a non-empty custom class name makes it a test handler widget.
    CsbFileWriter::Tree widget(CsbFileWriter& writer, const std::string& name,
                               const std::string& type, const std::string& callback, float x,
                               float y, const std::vector<CsbFileWriter::Tree>& children = {},
                               const std::string& customClassName = "")
    {
        return writer.node("Widget",
                           writer.options("WidgetReader", widgetXml(name, type, callback, x, y)),
                           children, customClassName);
    }

    static std::string widgetXml(const std::string& name, const std::string& type,
                                 const std::string& callback, float x, float y)
    {
        // The anchor at (0, 0) makes the position the lower left corner. A widget at (20, 0)
        // covers 20 to 36 across and 0 to 16 up, so a tap at (28, 8) hits its middle.
        return "<X Name=\"" + name + "\" CallBackType=\"" + type + "\" CallBackName=\"" + callback
               + "\" TouchEnable=\"True\">" + "<Position X=\"" + std::to_string(x) + "\" Y=\""
               + std::to_string(y) + "\"/><Size X=\"16\" Y=\"16\"/>"
               + "<AnchorPoint ScaleX=\"0\" ScaleY=\"0\"/></X>";
    }

    CsbFileWriter::Tree handler(CsbFileWriter& writer, const std::string& name,
                                const std::vector<CsbFileWriter::Tree>& children)
    {
        // Handlers come under a custom class name, as the editor writes them.
        return writer.node("Node", writer.options("NodeReader", "<X Name=\"" + name + "\"/>"),
                           children, "HandlerNode");
    }

    Node* show(const std::string& name)
    {
        Node* root = CSLoader::createNode(name);
        // A failed load adds nothing to the scene and is handed back as null for the test to
        // report.
        if (root)
            scene->addChild(root);
        stepFrames(1);
        return root;
    }

    void tap(float x, float y)
    {
        // The view counts y from the top and the scene from the bottom, so a tap at y = 8 is sent
        // as 40 and one at y = 40 as 8.
        const float viewY = 48 - y;
        // Begin and end at one point make a click. The view takes arrays, and a count of 1 lets
        // the addresses of single values serve as such.
        view()->handleTouchesBegin(1, &touchId, &x, &viewY);
        view()->handleTouchesEnd(1, &touchId, &x, &viewY);
        ++touchId;
    }

    Scene* scene = nullptr;
    intptr_t touchId = 1;
};

TEST_F(CSLoaderHandlerTest, WidgetCallbacksReachTheHandlerAroundThem)
{
    CsbFileWriter writer;
    // The type of "lower" is "click" with a small c, which isn't bound, so tapping it must leave
    // no call.
    save("handled.csb", writer,
         handler(writer, "h",
                 {widget(writer, "click", "Click", "onClick", 0, 0),
                  widget(writer, "touch", "Touch", "onTouch", 20, 0),
                  widget(writer, "lower", "click", "onLower", 40, 0)}));
    ASSERT_NE(show("handled.csb"), nullptr);

    tap(8, 8);
    tap(28, 8);
    tap(48, 8);
    EXPECT_EQ(handlerCalls(), (Names{"h click onClick", "h touch onTouch"}));
}

TEST_F(CSLoaderHandlerTest, HandlersServeOnlyTheirOwnSubtree)
{
    CsbFileWriter writer;
    // y is -32 because the widget around it sits at y = 32. The two cancel, so "a" lies at (0, 0)
    // in the scene and the tap at (8, 8) hits it.
    const auto inner = handler(writer, "inner", {widget(writer, "a", "Click", "onA", 0, -32)});
    // Its own callback goes to the handler around it; the widget after the inner handler's
    // subtree binds to the outer one.
    const auto rootWidget =
        widget(writer, "outer", "Click", "onSelf", 0, 32,
               {inner, widget(writer, "b", "Click", "onB", 20, -32)}, "HandlerWidget");
    save("nested.csb", writer, rootWidget);
    // A second file with no handler in it: its widget must not reach a handler left over from the
    // first load.
    CsbFileWriter later;
    save("later.csb", later, plain(later, "later", {widget(later, "c", "Click", "onC", 40, 0)}));

    Node* outer = show("nested.csb");
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(show("later.csb"), nullptr);

    // The taps hit "a", "b", "c" and then "outer", whose middle is at (8, 32 + 8). "c" has no
    // handler, and nothing stands around "outer" to take its callback, so only two calls are
    // expected.
    tap(8, 8);
    tap(28, 8);
    tap(48, 8);
    tap(8, 40);
    EXPECT_EQ(handlerCalls(), (Names{"inner click onA", "outer click onB"}));
}

// The editor's preview knows no handler classes: the first node each document's readers make
// serves every later widget, in its subtree or not, until the document ends.
TEST_F(CSLoaderHandlerTest, PreviewWidgetsReachTheFirstNodeMadeSinceADocumentEnded)
{
    pictures.writeText(
        "inner.csd",
        CsdDocumentWriter().finish({"",
                                    "<X Name=\"inner\"/>",
                                    {{"WidgetObjectData", widgetXml("a", "Click", "onA", 0, 0)}}}));
    // The order of the children matters: the nested document must end before "h" is made, or "h"
    // wouldn't be the first node after it.
    const NodeElement outer{"",
                            "<X Name=\"outer\"/>",
                            {{"ProjectNodeObjectData",
                              "<X Name=\"p\"><FileData Type=\"Normal\" Path=\"inner.csd\"/></X>"},
                             {"HandlerWidgetObjectData",
                              widgetXml("h", "Click", "onSelf", 20, 0),
                              {{"WidgetObjectData", widgetXml("b", "Click", "onB", 0, 20)}}},
                             {"WidgetObjectData", widgetXml("c", "Click", "onC", 40, 0)}}};
    pictures.writeText("outer.csd", CsdDocumentWriter().finish(outer));
    Node* root = CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator("outer.csd");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    stepFrames(1);

    // "a" went to the outer root, a plain node; "h" came first after the nested document, so it
    // takes "b" below it and "c" beside it, but not its own.
    tap(8, 8);
    tap(28, 8);
    // "b" sits 20 above "h", which is at (20, 0), so it covers (20, 20) to (36, 36) and its middle
    // is (28, 28).
    tap(28, 28);
    tap(48, 8);
    EXPECT_EQ(handlerCalls(), (Names{"h click onB", "h click onC"}));
    // The converter is one shared instance, so simulator mode is turned off here for whatever uses
    // it next.
    studio::CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);
}

} // namespace
