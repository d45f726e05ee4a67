/*
 * Writes JSON node files as text and has CSLoader build them, then checks the nodes, log lines and
 * pixels that result. Most tests describe their nodes with JsonNode and hand a JsonNodeFileWriter
 * and the root to load(), which saves the file and reads it back by name; the tests for damaged
 * text and for endless nesting call the loader themselves. CSLoader and GUIReader are shared
 * instances that both remember a folder, so the fixture makes the reader before a test and
 * destroys it after. The last test puts the loaded tree in a running scene and reads the picture
 * back.
 */
#include "kite/editor-support/studio/CSLoader.h"

#include "kite/editor-support/studio/ComAudio.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/editor-support/studio/timeline/ActionTimelineData.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/ui/Layout.h"
#include "kite/ui/Text.h"
#include "tests/editor-support/studio/NodeFileFixture.h"
#include "tests/particles/ParticleTestSupport.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/JsonNodeFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "tests/support/SceneWithoutDirector.h"

using namespace kite;
using namespace kite::test;

namespace {

using JsonNode = JsonNodeFileWriter::Node;

// A widget class of the game's own, read by the common widget reader.
Ref* makePlainWidget()
{
    return ui::Widget::create();
}

// Constructed before main runs, which is when the factory learns the class name; the files below
// can then say "classname": "PlainWidget". Nothing refers to the variable afterwards.
const ObjectFactory::TypeInfo plainWidgetType("PlainWidget", &makePlainWidget);

const char* const kSheetPlist = "sheet.plist";

class CSLoaderJsonTest : public NodeFileTest
{
protected:
    void SetUp() override
    {
        NodeFileTest::SetUp();
        studio::GUIReader::getInstance();
    }

    void TearDown() override
    {
        // The reader is destroyed before the base fixture goes, the reverse of the order in SetUp.
        studio::GUIReader::destroyInstance();
        NodeFileTest::TearDown();
    }

    // Saves the root under the name and builds it from that same name, so the folder in the name
    // is where the loader then looks for pictures and sheets.
    Node* load(const std::string& name, const JsonNodeFileWriter& writer, const JsonNode& root)
    {
        pictures.writeText(name, writer.finish(root));
        return CSLoader::getInstance()->createNodeFromJson(name);
    }

    // A sheet whose one frame "f.png" is a green 8 x 8 picture.
    void writeSheet(const std::string& folder = "")
    {
        // The colour is written red, green, blue, alpha. It differs from kOpaqueRed so that a test
        // can tell the sheet from a plain picture.
        pictures.writeSolidPng(folder + "sheet.png", 8, 8, 0x00FF00FFu);
        pictures.writeText(
            folder + kSheetPlist,
            plistxml::sheet(2, plistxml::dict({{"f.png", plistxml::format2Frame("{{0,0},{8,8}}")}}),
                            "sheet.png"));
    }

    static std::string widgetOptions(const std::string& className, const std::string& more = "")
    {
        // The comma goes in only when more options follow, as JSON allows none after the last
        // member. With "Panel" and "\"x\": 5" the result is "classname": "Panel", "x": 5, without
        // braces of its own.
        return "\"classname\": \"" + className + "\"" + (more.empty() ? "" : ", " + more);
    }
};

// Old files placed widgets from their parent's anchor point; "3.x" files and layouts did not.
TEST_F(CSLoaderJsonTest, WidgetChildrenOfOldFilesMoveByTheirParentsAnchor)
{
    struct Case
    {
        const char* version;
        const char* parentClass;
        const char* childClass;
        Vec2 expected;
    };
    // The parent is 100 by 40 and anchored at its middle, so where the anchor counts (5, 6)
    // becomes (5 + 50, 6 + 20) = (55, 26). It doesn't count in "3.x" files, under a Panel, or for
    // a child that is a plain Node.
    const Case cases[] = {
        {"3.x", "PlainWidget", "PlainWidget", Vec2(5, 6)},
        {"2.1.0", "PlainWidget", "PlainWidget", Vec2(55, 26)},
        {"", "PlainWidget", "PlainWidget", Vec2(55, 26)},
        {"", "Panel", "PlainWidget", Vec2(5, 6)},
        {"", "PlainWidget", "Node", Vec2(5, 6)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.version) + " " + c.parentClass + " " + c.childClass);
        const std::string childOptions = std::string(c.childClass) == "Node"
                                             ? "\"x\": 5, \"y\": 6"
                                             : widgetOptions(c.childClass, "\"x\": 5, \"y\": 6");
        // "Button" only sends the options to widget reading; the classname inside them decides
        // what is created, here a PlainWidget.
        const JsonNode child{c.childClass == std::string("Node") ? "Node" : "Button", childOptions};
        const JsonNode parent{c.parentClass == std::string("Panel") ? "Panel" : "Button",
                              widgetOptions(c.parentClass, "\"width\": 100, \"height\": 40"),
                              {child}};
        Node* root = load("w.json", JsonNodeFileWriter().version(c.version), parent);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getChildrenCount(), 1u);
        EXPECT_EQ(root->getChildren().at(0)->getPosition(), c.expected);
    }

    // A percent-placed child takes the parent's anchor in its percent, then in points.
    const JsonNode child{"Button", widgetOptions("PlainWidget", R"("positionType": 1,
        "positionPercentX": 0.1, "positionPercentY": 0.2)")};
    Node* root =
        load("p.json", JsonNodeFileWriter().version(""),
             {"Button", widgetOptions("PlainWidget", R"("width": 100, "height": 40)"), {child}});
    ASSERT_NE(root, nullptr);
    auto* placed = dynamic_cast<ui::Widget*>(root->getChildren().at(0));
    ASSERT_NE(placed, nullptr);
    // With the parent anchored at (0.5, 0.5), the percent becomes (0.1 + 0.5, 0.2 + 0.5).
    EXPECT_EQ(placed->getPositionPercent(), Vec2(0.6f, 0.7f));
}

TEST_F(CSLoaderJsonTest, CommonOptionsAndTheirDefaults)
{
    const JsonNode bare{"Node", ""};
    const JsonNode full{"Node", R"("x": 3, "y": 4, "scaleX": 2, "scaleY": 3, "rotation": 30,
        "rotationSkewX": 5, "skewY": 7, "anchorPointX": 0, "anchorPointY": 1, "width": 10,
        "height": 12, "ZOrder": 4, "visible": true, "opacity": 300, "colorR": 10, "colorG": 20,
        "colorB": 286, "tag": 9, "actionTag": 77)"};
    Node* root = load("n.json", JsonNodeFileWriter(), {"Node", R"("visible": true)", {bare, full}});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2u);

    Node* hidden = root->getChildren().at(0);
    // A node is hidden unless its file says "visible": true, while opacity and colour default to
    // opaque white.
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->getOpacity(), 255);
    EXPECT_EQ(hidden->getColor(), Color3B::WHITE);

    Node* node = root->getChildren().at(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    // The file also gives a "rotation" of 30; the more specific skew of 5 wins.
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 5);
    EXPECT_FLOAT_EQ(node->getSkewY(), 7);
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(node->getContentSize(), Size(10, 12));
    EXPECT_EQ(node->getLocalZOrder(), 4);
    // Values past 255 wrap and aren't clamped: 300 - 256 = 44, and the blue of 286 becomes 30 in
    // the same way.
    EXPECT_EQ(node->getOpacity(), 44);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(node->getTag(), 9);
    // The action tag is kept in the node's user object, apart from the ordinary tag checked above.
    auto* data = dynamic_cast<studio::timeline::ActionTimelineData*>(node->getUserObject());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getActionTag(), 77);
}

TEST_F(CSLoaderJsonTest, ParticlesAndTileMaps)
{
    pictures.writeText("fx.plist", plistText(plainEffect(10)));
    // The raw string keeps its backslashes, so each quote of the XML is already escaped when the
    // map is set inside a JSON string.
    const std::string map = R"(<map orientation=\"orthogonal\" width=\"2\" height=\"2\" )"
                            R"(tilewidth=\"8\" tileheight=\"8\"><objectgroup name=\"g\"/></map>)";
    const JsonNode particles{"Particle", R"("plistFile": "fx.plist", "visible": true)"};
    const JsonNode fromText{"TMXTiledMap", "\"x\": 9, \"y\": 9, \"tmxString\": \"" + map
                                               + "\", \"resourcePath\": \".\""};
    // This map has no orientation or sizes and makes no node. Its parent is built without it,
    // which is why two children are counted below and not three.
    const JsonNode noMap{"TMXTiledMap", R"("x": 9, "tmxString": "<map/>")"};
    Node* root = load("fx.json", JsonNodeFileWriter(), {"Node", "", {particles, fromText, noMap}});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    auto* system = dynamic_cast<ParticleSystemQuad*>(root->getChildren().at(0));
    ASSERT_NE(system, nullptr);
    // The node's options name no particle count, and the total expected in that case is 0.
    EXPECT_EQ(system->getTotalParticles(), 0);
    auto* tiled = dynamic_cast<TMXTiledMap*>(root->getChildren().at(1));
    ASSERT_NE(tiled, nullptr);
    // Both "x" and "y" were 9, but the tile map stays at the origin: the position options aren't
    // applied to it.
    EXPECT_EQ(tiled->getPosition(), Vec2::ZERO);
}

// A sheet's frame wins over a picture of the same name; a missing picture gives an empty sprite.
TEST_F(CSLoaderJsonTest, SpritesFindFramesThenPicturesUnderTheJsonPath)
{
    writeSheet("ui/");
    // Has the same name as the sheet's frame but another texture, so using the wrong one would
    // show.
    pictures.writeSolidPng("ui/f.png", 8, 8, kOpaqueRed);
    pictures.writeSolidPng("ui/red.png", 8, 8, kOpaqueRed);
    const JsonNode frame{"Sprite", R"("fileName": "f.png", "flipX": true)"};
    const JsonNode picture{"Sprite", R"("fileName": "red.png")"};
    const JsonNode missing{"Sprite", R"("fileName": "none.png")"};
    // A number where a file name belongs is treated like a picture that isn't there: the sprite is
    // made, but empty.
    const JsonNode notText{"Sprite", R"("fileName": 12)"};
    Node* root = load("ui/s.json", JsonNodeFileWriter().sheet(kSheetPlist, "sheet.png"),
                      {"Node", "", {frame, picture, missing, notText}});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 4u);
    SpriteFrame* cached = SpriteFrameCache::getInstance()->getSpriteFrameByName("f.png");
    ASSERT_NE(cached, nullptr);
    auto sprite = [&](int i) { return dynamic_cast<Sprite*>(root->getChildren().at(i)); };
    EXPECT_EQ(sprite(0)->getTexture(), cached->getTexture());
    EXPECT_TRUE(sprite(0)->isFlippedX());
    EXPECT_FALSE(sprite(0)->isFlippedY());
    ASSERT_NE(sprite(1)->getTexture(), nullptr);
    EXPECT_NE(sprite(1)->getTexture(), cached->getTexture());
    EXPECT_EQ(sprite(2)->getContentSize(), Size::ZERO);
    EXPECT_EQ(sprite(3)->getContentSize(), Size::ZERO);
}

// Old class names reach the current classes; "Widget" is no class the factory makes.
TEST_F(CSLoaderJsonTest, WidgetClassNames)
{
    struct Case
    {
        const char* nodeClass;
        std::string options;
        // Gets the child that was built, or null when the loader left the node out.
        bool (*expected)(Node*);
    };
    // Three cases expect no node: "Widget" as the classname, no classname at all, and a name that
    // no class has. The last two use node classes that work elsewhere in these tests, so a known
    // node class isn't enough.
    const Case cases[] = {
        {"Label", widgetOptions("Label"), [](Node* n) { return !!dynamic_cast<ui::Text*>(n); }},
        {"Panel", widgetOptions("Panel", "\"rotationSkewY\": 4, \"actionTag\": 3"),
         [](Node* n) {
             auto* data = dynamic_cast<studio::timeline::ActionTimelineData*>(n->getUserObject());
             return dynamic_cast<ui::Layout*>(n) && n->getRotationSkewY() == 4 && data
                    && data->getActionTag() == 3;
         }},
        {"Widget", widgetOptions("Widget"), [](Node* n) { return n == nullptr; }},
        {"Button", "\"x\": 3", [](Node* n) { return n == nullptr; }},
        {"Panel", widgetOptions("NoSuchClass"), [](Node* n) { return n == nullptr; }},
    };
    for (const Case& c : cases)
    {
        // The brackets join ", " and the options into a std::string first; two C strings can't be
        // added with +.
        SCOPED_TRACE(c.nodeClass + (", " + c.options));
        Node* root = load("w.json", JsonNodeFileWriter(), {"Node", "", {{c.nodeClass, c.options}}});
        ASSERT_NE(root, nullptr);
        Node* child = root->getChildrenCount() ? root->getChildren().at(0) : nullptr;
        EXPECT_TRUE(c.expected(child));
    }
}

TEST_F(CSLoaderJsonTest, ComponentsOfUnknownTypesAreSkipped)
{
    JsonNode node{"Node", R"("visible": true)"};
    // The unknown type stands first, so finding the audio component shows that reading goes on
    // after it.
    node.components = {R"({"componentType": "Nothing"})",
                       R"({"componentType": "ComAudio", "componentName": "music",
                           "comAudioFilePath": "a.ogg", "comAudioloop": true})"};
    Node* root = load("c.json", JsonNodeFileWriter(), node);
    ASSERT_NE(root, nullptr);
    auto* audio = dynamic_cast<studio::ComAudio*>(root->getComponent("music"));
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->isEnabled());
    EXPECT_EQ(audio->getFile(), "a.ogg");
    EXPECT_TRUE(audio->isLoop());
}

// A nested file is built from its own folder, and the outer file's later siblings still read from
// theirs; a nested node file takes the node-file path.
TEST_F(CSLoaderJsonTest, NestedFilesLeaveTheOuterFilesPathsAlone)
{
    // The sizes differ, 8 x 8 and 4 x 4, so a sprite's content size tells which picture it found.
    pictures.writeSolidPng("a/pic.png", 8, 8, kOpaqueRed);
    pictures.writeSolidPng("a/b/inner.png", 4, 4, kOpaqueRed);
    pictures.writeText("a/b/inner.json",
                       JsonNodeFileWriter().version("1.0").finish(
                           {"Sprite", R"("fileName": "inner.png", "visible": true)"}));
    CsbFileWriter csb;
    save("a/n.csb", csb, plain(csb, "fromCsb"));

    // Nested files are named by their full path, "a/b/inner.json", whereas pictures are named from
    // the folder of the JSON file that uses them.
    const JsonNode inner{"SubGraph", R"("fileName": "a/b/inner.json", "tag": 1)"};
    const JsonNode csbNode{"SubGraph", R"("fileName": "a/n.csb", "tag": 2)"};
    // Comes after both nested files on purpose: had one of them left its folder behind, "pic.png"
    // would be looked up in the wrong place and this sprite would be empty.
    const JsonNode later{"Sprite", R"("fileName": "pic.png")"};
    Node* root = load("a/outer.json", JsonNodeFileWriter(), {"Node", "", {inner, csbNode, later}});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildren().at(0)->getContentSize(), Size(4, 4));
    // The tag comes from the sub-graph node in the outer file and is put on the root that the
    // nested file gave.
    EXPECT_EQ(root->getChildren().at(0)->getTag(), 1);
    EXPECT_EQ(root->getChildren().at(1)->getName(), "fromCsb");
    EXPECT_EQ(root->getChildren().at(2)->getContentSize(), Size(8, 8));
    EXPECT_EQ(CSLoader::getInstance()->getJsonPath(), "a/");
    EXPECT_EQ(studio::GUIReader::getInstance()->getFilePath(), "a/");
}

// Files that nest themselves, or too many others, stop with an empty node where the next would be.
TEST_F(CSLoaderJsonTest, NestingEndsAtAFileAlreadyOpenOrTheSixteenth)
{
    pictures.writeText("self.json", JsonNodeFileWriter().finish(
                                        {"SubGraph", R"("fileName": "self.json", "tag": 5)"}));
    // Each file's root holds a sub-graph of the next file, which stands for that file's root.
    for (int i = 1; i <= 17; ++i)
        pictures.writeText(
            "c" + std::to_string(i) + ".json",
            JsonNodeFileWriter().finish(
                {"Node",
                 "",
                 {{"SubGraph", "\"fileName\": \"c" + std::to_string(i + 1) + ".json\""}}}));
    {
        // Kept in a block of its own so that this capture has ended before the next one begins.
        LogCapture log;
        Node* self = CSLoader::getInstance()->createNodeFromJson("self.json");
        ASSERT_NE(self, nullptr);
        // Opening self.json a second time is refused and gives an empty node, which takes the
        // sub-graph's tag 5 and stands as the root.
        EXPECT_EQ(self->getTag(), 5);
        ASSERT_EQ(self->getChildrenCount(), 0u);
        EXPECT_EQ(lineCount(log), 1u) << log.text();
    }
    LogCapture log;
    // c17.json does exist, so what stops the loading there is the limit and not a file that can't
    // be found.
    Node* node = CSLoader::getInstance()->createNodeFromJson("c1.json");
    size_t nodes = 0;
    for (; node; ++nodes)
        node = node->getChildrenCount() ? node->getChildren().at(0) : nullptr;
    // Sixteen files' roots, then the empty node standing for the seventeenth.
    EXPECT_EQ(nodes, 17u);
    EXPECT_EQ(lineCount(log), 1u) << log.text();
}

TEST_F(CSLoaderJsonTest, DamagedFilesAreRefusedWithOneLogLine)
{
    const JsonNodeFileWriter writer;
    struct Case
    {
        const char* what;
        std::string text;
        bool built;
    };
    // "no creator" names a class the loader doesn't know, while "creator makes nothing" names a
    // known class whose options hold no map. A bad sheet is logged but doesn't cost the tree, so
    // its case is the only one built.
    const Case cases[] = {
        {"not JSON", "{\"nodeTree\": {", false},
        {"root not an object", "[1, 2]", false},
        {"tree not an object", writer.finishWithTree("[]"), false},
        {"100,000 nested children", writer.finishWithTree(JsonNodeFileWriter::chain(100000)),
         false},
        {"no creator", writer.finishWithTree(R"({"classname": "Nothing"})"), false},
        {"creator makes nothing", writer.finishWithTree(R"({"classname": "TMXTiledMap"})"), false},
        {"sheet that is a number",
         JsonNodeFileWriter().rawSheet("7").finishWithTree(R"({"classname": "Node"})"), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Node* node = CSLoader::getInstance()->loadNodeWithContent(c.text);
        EXPECT_EQ(node != nullptr, c.built);
        // Exactly one line is expected, so a failure must not be reported again by the callers it
        // passes through.
        EXPECT_EQ(lineCount(log), 1u) << log.text();
    }
    // 256 nodes deep is still a tree.
    EXPECT_NE(CSLoader::getInstance()->loadNodeWithContent(
                  writer.finishWithTree(JsonNodeFileWriter::chain(CSLoader::kMaxJsonDepth))),
              nullptr);
}

// Node files with pictures and sheet frames draw them.
class CSLoaderJsonDrawTest : public CSLoaderJsonTest
{
protected:
    void SetUp() override { CSLoaderJsonTest::SetUp(); }
};

TEST_F(CSLoaderJsonDrawTest, PicturesAndFramesDrawWhereTheFilePutsThem)
{
    writeSheet();
    pictures.writeSolidPng("red.png", 8, 8, kOpaqueRed);
    // The root and both sprites say "visible": true, since a JSON node is hidden without it and a
    // hidden root would hide its children too.
    const JsonNode picture{"Sprite", R"("fileName": "red.png", "x": 20, "y": 20, "visible": true)"};
    // Lies 24 points to the right of the 8-wide red picture, so the two can't overlap and each
    // pixel read below belongs to one of them.
    const JsonNode frame{"Sprite", R"("fileName": "f.png", "x": 44, "y": 20, "visible": true)"};
    JsonNodeFileWriter writer;
    writer.sheet(kSheetPlist, "sheet.png");
    Node* root = load("sprites.json", writer, {"Node", R"("visible": true)", {picture, frame}});
    ASSERT_NE(root, nullptr);

    Scene* scene = Scene::create();
    scene->addChild(root);
    runWithScene(scene);
    stepFrames(2);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(20, 20), 255, 0, 0)) << std::hex << readPixelRGBA(20, 20);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(44, 20), 0, 255, 0)) << std::hex << readPixelRGBA(44, 20);
}

} // namespace
