/*
 * Loads small UI files through GUIReader and checks the widget trees, sizes, animations, sprite
 * frames and log lines that come out. Test bodies build the JSON text from uiPanel and uiFile, and
 * writeBoth stores it in a temporary folder as a JSON file and a binary twin. Loops over false and
 * true then run the same expectations on both forms through load, and the places where the forms
 * differ are written out. The reader, the action manager and the sprite frame cache are shared
 * singletons, so the fixture rebuilds the first two around a test and the textures test empties
 * the cache itself.
 */
#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Layout.h"
#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace studio;
using kite::test::uiFile;
using kite::test::uiPanel;
using kite::ui::Layout;
using kite::ui::Widget;

namespace {

// Layout subclasses the tests register under class names of their own, as scripts register
// their widget classes; the number only tells them apart.
template <int Number>
class TestPanel : public Layout
{
public:
    // Hands out an autoreleased panel, so no test releases one: a panel lives on only if something
    // retains it, such as the parent it is added to. Being separate template instances,
    // CustomPanel and LatePanel are unrelated types that a dynamic_cast can tell apart.
    static kite::Ref* createInstance()
    {
        auto* panel = new TestPanel();
        panel->init();
        return panel->autorelease();
    }
};
using CustomPanel = TestPanel<1>;
// A class the factory learns only while a test runs, after a file named it.
using LatePanel = TestPanel<2>;
// Built at namespace scope, so the name is known to the factory before the first test starts.
// LatePanel is deliberately not registered here.
const kite::ObjectFactory::TypeInfo customPanelType("GUIReaderFileTestPanel",
                                                    &CustomPanel::createInstance);

// Records what the custom-class handler receives.
class CustomRecorder : public kite::Ref
{
public:
    CustomRecorder() = default;
    // Appends one entry to all three lists, so the same index describes one call. The IsObject
    // test has to come first, because rapidjson allows HasMember only on objects. A value without
    // an integer "speed" is recorded as -1: {"speed":9} gives 9, an empty document gives -1.
    void record(const std::string& className, kite::Ref* widget, const rapidjson::Value& value)
    {
        classNames.push_back(className);
        widgets.push_back(widget);
        values.push_back(value.IsObject() && value.HasMember("speed") && value["speed"].IsInt()
                             ? value["speed"].GetInt()
                             : -1);
    }
    std::vector<std::string> classNames;
    // Plain pointers without a retain, good for comparing addresses only while the loaded tree is
    // alive.
    std::vector<kite::Ref*> widgets;
    std::vector<int> values;
};

// Nested panels, depth levels deep.
std::string nested(int depth)
{
    // The tree is put together as text, in a loop and not by recursion, so a depth of 100000 costs
    // no stack here.
    const std::string leaf = uiPanel("\"tag\":1");
    // Drops the closing "]}" of the leaf, which leaves a panel whose children array is still open.
    // This relies on uiPanel writing the children last, with nothing between or after the two
    // brackets.
    const std::string opening = leaf.substr(0, leaf.size() - 2);
    std::string tree;
    // This is the exact final length: depth openings plus depth pairs of closing characters, the
    // last pair being the leaf's own.
    tree.reserve(size_t(depth) * (opening.size() + 2));
    // Starts at 1 because the leaf is itself a level: nested(3) is two openings, the leaf and two
    // "]}", and nested(1) is the leaf alone.
    for (int level = 1; level < depth; ++level)
        tree += opening;
    tree += leaf;
    for (int level = 1; level < depth; ++level)
        tree += "]}";
    return tree;
}

class GUIReaderFileTest : public kite::test::DirectorFixture
{
protected:
    // The singletons may hold state from an earlier test in the same process, so both are
    // destroyed before the reader is fetched. The base SetUp must run first, as the headless view
    // is attached to the director it provides.
    void SetUp() override
    {
        DirectorFixture::SetUp();
        kite::test::attachHeadlessView(director);
        GUIReader::destroyInstance();
        ActionManagerEx::destroyInstance();
        reader = GUIReader::getInstance();
        ASSERT_NE(reader, nullptr);
    }
    // Undoes SetUp in reverse: the singletons go while the director fixture is still up. The
    // reader pointer is stale from here on.
    void TearDown() override
    {
        ActionManagerEx::destroyInstance();
        GUIReader::destroyInstance();
        DirectorFixture::TearDown();
    }

    void writeBoth(const std::string& name, const std::string& json)
    {
        kite::test::writeUiFileAndTwin(folder, name, json);
    }

    // Takes the JSON name for both forms and derives the twin's name itself, so "anim.json" with
    // binary set loads "anim.csb". The file must have been written with writeBoth for that to
    // exist.
    Widget* load(const std::string& name, bool binary)
    {
        return binary ? reader->widgetFromBinaryFile(kite::test::binaryTwinName(name).c_str())
                      : reader->widgetFromJsonFile(name.c_str());
    }

    // Counts newline characters, so a message adds one when it ends in a newline and holds no
    // other.
    static size_t lines(const kite::test::LogCapture& log)
    {
        const std::string text = log.text();
        return size_t(std::count(text.begin(), text.end(), '\n'));
    }

    kite::test::PictureFolder folder;
    GUIReader* reader = nullptr;
};

TEST_F(GUIReaderFileTest, AFileGivesItsPanelTreeAndItsFolder)
{
    // The expected position is the parent's share plus the offset: 0.5 * 100 + 10 = 60 and 0.5 *
    // 40 + 5 = 25. The expected percentage of 1 is the file's 0.5 plus the parent's anchor of 0.5.
    const std::string child = uiPanel("\"tag\":2,\"width\":10,\"height\":10,\"positionType\":1,"
                                      "\"positionPercentX\":0.5,\"positionPercentY\":0.5,\"x\":10,"
                                      "\"y\":5");
    writeBoth("ui/main.json",
              uiFile(uiPanel("\"tag\":1,\"width\":100,\"height\":40,\"anchorPointX\":0.5,"
                             "\"anchorPointY\":0.5",
                             child + "," + uiPanel("", "", "NoSuchWidget") + ","
                                 + uiPanel("", "", "LayoutReader") + "," + uiPanel("\"tag\":3"))));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        // A fresh capture in each round keeps the count of two lines per form; one shared capture
        // would hold four after the second round.
        kite::test::LogCapture log;
        Widget* root = load("ui/main.json", binary);
        ASSERT_NE(dynamic_cast<Layout*>(root), nullptr);
        EXPECT_EQ(reader->getFilePath(), "ui/");
        EXPECT_EQ(root->getTag(), 1);
        EXPECT_EQ(root->getContentSize(), kite::Size(100, 40));
        ASSERT_EQ(root->getChildrenCount(), 2u) << "the two unknown classes are left out";
        auto* percent = static_cast<Widget*>(root->getChildren().at(0));
        EXPECT_EQ(percent->getTag(), 2);
        EXPECT_EQ(percent->getPositionPercent(), kite::Vec2(1, 1));
        EXPECT_EQ(percent->getPosition(), kite::Vec2(60, 25));
        // The dropped nodes leave no gap: the file's fourth child becomes the second child of the
        // root.
        EXPECT_EQ(static_cast<Widget*>(root->getChildren().at(1))->getTag(), 3);
        EXPECT_TRUE(log.contains("\"NoSuchWidget\"")) << log.text();
        EXPECT_TRUE(log.contains("\"LayoutReader\"")) << log.text();
        EXPECT_EQ(lines(log), 2u) << log.text();
    }
    // Loaded after a file from "ui/", so an empty path also shows that the earlier folder is not
    // carried over.
    writeBoth("main.json", uiFile(uiPanel("")));
    ASSERT_NE(reader->widgetFromJsonFile("main.json"), nullptr);
    EXPECT_EQ(reader->getFilePath(), "");
}

TEST_F(GUIReaderFileTest, AZeroSizeRootTakesTheDesignSizeReadBeforeIt)
{
    writeBoth("zero.json", uiFile(uiPanel("")));
    writeBoth("sized.json", uiFile(uiPanel("\"width\":20,\"height\":10")));
    // Puts the height before the tree and the width after it, so that the order of the members
    // matters to a reader that goes through them in sequence.
    writeBoth("late.json", "{\"version\":\"1.6.0.0\",\"designHeight\":30,\"widgetTree\":"
                               + uiPanel("") + ",\"designWidth\":64}");
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        EXPECT_EQ(load("zero.json", binary)->getContentSize(), kite::Size(64, 48));
        EXPECT_EQ(load("sized.json", binary)->getContentSize(), kite::Size(20, 10));
    }
    // The two forms part here, so these checks stand outside the loop. JSON finds the width
    // wherever it stands. The binary form gets only the height in time, and the width of 0 shows
    // that the 64 of the files loaded before is not kept.
    EXPECT_EQ(load("late.json", false)->getContentSize(), kite::Size(64, 30));
    EXPECT_EQ(load("late.json", true)->getContentSize(), kite::Size(0, 30))
        << "a binary design width after the tree comes too late";
}

// One reader serves every file: a window-sized panel of one file sizes nothing of the next.
TEST_F(GUIReaderFileTest, AWindowSizedPanelLeavesNoSizeToTheNextFile)
{
    writeBoth("screen.json", uiFile(uiPanel("\"width\":20,\"height\":10",
                                            uiPanel("\"adaptScreen\":true,\"width\":5"))));
    writeBoth("unsized.json", uiFile(uiPanel("\"width\":20,\"height\":10", uiPanel("\"tag\":2"))));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        Widget* screen = load("screen.json", binary);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getChildrenCount(), 1u);
        // adaptScreen overrides the width of 5 given in the file: the panel takes the whole 64 by
        // 48.
        EXPECT_EQ(screen->getChildren().at(0)->getContentSize(), kite::Size(64, 48));
        Widget* next = load("unsized.json", binary);
        ASSERT_NE(next, nullptr);
        ASSERT_EQ(next->getChildrenCount(), 1u);
        // Only a root without a size is given the design size; a child without one stays at 0 by
        // 0, even right after a panel that filled the window.
        EXPECT_EQ(next->getChildren().at(0)->getContentSize(), kite::Size(0, 0));
    }
}

TEST_F(GUIReaderFileTest, TheFilesAnimationsReachTheManager)
{
    // The text ends in a comma because uiFile places it in front of further members. The slide
    // ends at frameid 6, which at a unittime of 0.1 is 0.6 after its start, and it moves the
    // widget whose actiontag equals ActionTag 7 from x 0 to x 30.
    const std::string animation =
        "\"animation\":{\"actionlist\":[{\"name\":\"slide\",\"unittime\":0.1,\"actionnodelist\":["
        "{\"ActionTag\":7,\"actionframelist\":[{\"frameid\":0,\"positionx\":0,\"positiony\":0},"
        "{\"frameid\":6,\"positionx\":30,\"positiony\":0}]}]}]},";
    writeBoth("anim.json",
              uiFile(uiPanel("\"width\":10,\"height\":10", uiPanel("\"actiontag\":7")), animation));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        Widget* root = load("anim.json", binary);
        ASSERT_NE(root, nullptr);
        kite::Scene* scene = kite::Scene::create();
        director->runWithScene(scene);
        scene->addChild(root);
        stepFrames(1);
        // Animations are filed under the name of the file actually loaded, so the binary round has
        // to ask for the .csb name.
        const char* fileName = binary ? "anim.csb" : "anim.json";
        ASSERT_NE(ActionManagerEx::getInstance()->playActionByName(fileName, "slide"), nullptr);
        stepFrames(60);
        EXPECT_FLOAT_EQ(static_cast<Widget*>(root->getChildren().at(0))->getPositionX(), 30);
        // Drops this round's actions before the next form of the same file is loaded.
        ActionManagerEx::getInstance()->releaseActions();
    }
}

TEST_F(GUIReaderFileTest, ACustomClassGetsItsBasePropertiesThenItsHandler)
{
    // The test owns the reference that new creates and gives it up at the end, after the last load
    // that could call the handler.
    auto* recorder = new CustomRecorder();
    reader->registerCustomWidget(
        "GUIReaderFileTestPanel", recorder,
        static_cast<GUIReader::CustomPropsHandler>(&CustomRecorder::record));
    // customProperty is a string that itself holds JSON, hence the doubled escaping; the handler
    // receives it already parsed. The inner panel is of the same class but has no such property,
    // which covers the empty case.
    writeBoth("custom.json",
              uiFile(uiPanel("\"tag\":5,\"bgColorR\":1,\"customProperty\":\"{\\\"speed\\\":9}\"",
                             uiPanel("", "", "GUIReaderFileTestPanel"), "GUIReaderFileTestPanel")));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        recorder->classNames.clear();
        recorder->widgets.clear();
        recorder->values.clear();
        Widget* root = load("custom.json", binary);
        ASSERT_NE(dynamic_cast<CustomPanel*>(root), nullptr);
        EXPECT_EQ(root->getTag(), 5) << "the panel properties came through the layout reader";
        EXPECT_EQ(static_cast<Layout*>(root)->getBackGroundColor().r, 1);
        // One call for each of the two panels, the parent first: entry 0 is the root with 9, entry
        // 1 its child.
        ASSERT_EQ(recorder->classNames.size(), 2u);
        EXPECT_EQ(recorder->classNames[0], "GUIReaderFileTestPanel");
        EXPECT_EQ(recorder->widgets[0], root);
        EXPECT_EQ(recorder->values[0], 9);
        EXPECT_EQ(recorder->values[1], -1) << "no customProperty: an empty document";
    }
    recorder->release();
}

// The lookup that missed must not have left the name unusable.
TEST_F(GUIReaderFileTest, AClassRegisteredAfterAFileMissedItWorksInTheNextFile)
{
    writeBoth("late.json",
              uiFile(uiPanel("", uiPanel("\"tag\":4", "", "GUIReaderFileTestLatePanel"))));
    {
        kite::test::LogCapture log;
        Widget* before = reader->widgetFromJsonFile("late.json");
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->getChildrenCount(), 0u);
        EXPECT_TRUE(log.contains("\"GUIReaderFileTestLatePanel\"")) << log.text();
    }
    const kite::ObjectFactory::TypeInfo latePanelType("GUIReaderFileTestLatePanel",
                                                      &LatePanel::createInstance);
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        Widget* after = load("late.json", binary);
        ASSERT_NE(after, nullptr);
        ASSERT_EQ(after->getChildrenCount(), 1u);
        auto* late = dynamic_cast<LatePanel*>(after->getChildren().at(0));
        ASSERT_NE(late, nullptr);
        EXPECT_EQ(late->getTag(), 4);
    }
}

// A JSON file names its sheets beside itself; the binary form's names are used as written.
TEST_F(GUIReaderFileTest, TexturesOfAJsonFileSitInItsFolderAndOfABinaryFileAsWritten)
{
    namespace px = kite::test::plistxml;
    const auto writeSheet = [this](const std::string& plist, const std::string& frame) {
        folder.writeSolidPng(plist + ".png", 4, 4, kite::test::kOpaqueRed);
        // The sheet names its picture without a folder: "ui/sheet.plist" gives "sheet.plist.png".
        // Without a slash, rfind returns npos, and adding 1 wraps round to 0, so the whole name is
        // kept.
        folder.writeText(plist, px::sheet(2, px::dict({{frame, px::format2Frame("{{0,0},{4,4}}")}}),
                                          plist.substr(plist.rfind('/') + 1) + ".png"));
    };
    // Two sheets share a file name but hold different frames, so the frame found in the cache
    // tells which folder was used.
    writeSheet("ui/sheet.plist", "fromTheFolder");
    writeSheet("sheet.plist", "asWritten");
    writeBoth("ui/textures.json", uiFile(uiPanel(""), "\"textures\":[\"sheet.plist\"],"));
    kite::SpriteFrameCache* cache = kite::SpriteFrameCache::getInstance();
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        // Without this the frames of the JSON round would still be cached in the binary round, and
        // the check that "fromTheFolder" is absent would fail.
        cache->removeSpriteFrames();
        ASSERT_NE(load("ui/textures.json", binary), nullptr);
        EXPECT_EQ(cache->getSpriteFrameByName("fromTheFolder") != nullptr, !binary);
        EXPECT_EQ(cache->getSpriteFrameByName("asWritten") != nullptr, binary);
    }
    cache->removeSpriteFrames();
}

// Values of the wrong kind are not errors of the file: they read as absent.
TEST_F(GUIReaderFileTest, ValuesOfTheWrongKindTakeTheirDefaults)
{
    // Three nodes: one whose class name is a number, one with an array for options and an object
    // for children, and one with a valid tag among odd values. The last two must survive, the
    // second as a plain panel of size 0 without children.
    const std::string odd = "{\"classname\":5,\"options\":{},\"children\":[]},"
                            "{\"classname\":\"Panel\",\"options\":[],\"children\":{}},"
                            + uiPanel("\"tag\":7,\"customProperty\":5,\"layoutParameter\":\"x\"");
    writeBoth("odd.json", uiFile(uiPanel("", odd), "\"textures\":\"a.plist\","));
    // Here textures is an array as expected, but its entry is a number; the file must load all the
    // same.
    writeBoth("oddsheet.json", uiFile(uiPanel("\"tag\":3"), "\"textures\":[7],"));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        Widget* root = load("odd.json", binary);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getChildrenCount(), 2u) << "only the node without a class is left out";
        auto* plain = static_cast<Widget*>(root->getChildren().at(0));
        EXPECT_EQ(plain->getChildrenCount(), 0u);
        EXPECT_EQ(plain->getContentSize(), kite::Size(0, 0));
        auto* tagged = static_cast<Widget*>(root->getChildren().at(1));
        EXPECT_EQ(tagged->getTag(), 7);
        EXPECT_EQ(tagged->getLayoutParameter(), nullptr);
        Widget* sheetless = load("oddsheet.json", binary);
        ASSERT_NE(sheetless, nullptr);
        EXPECT_EQ(sheetless->getTag(), 3);
    }
}

TEST_F(GUIReaderFileTest, EveryCutOfABinaryFileIsRefused)
{
    writeBoth("whole.json", uiFile(uiPanel("\"tag\":1,\"width\":8", uiPanel("\"tag\":2"))));
    const std::string bytes = kite::FileUtils::getInstance()->getStringFromFile("whole.csb");
    // Shows that the complete file loads, so the refusals below come from the cut and not from the
    // content.
    ASSERT_NE(reader->widgetFromBinaryFile("whole.csb"), nullptr);
    kite::test::LogCapture log;
    // Runs from the empty file up to one byte short of the whole, rewriting the same file name
    // each time.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        folder.writeText("cut.csb", bytes.substr(0, length));
        EXPECT_EQ(reader->widgetFromBinaryFile("cut.csb"), nullptr) << length << " bytes";
    }
}

TEST_F(GUIReaderFileTest, RefusedFilesGiveNullAndOneLine)
{
    folder.writeText("empty.json", "");
    folder.writeText("cut.json", uiFile(uiPanel("")).substr(0, 40));
    folder.writeText("array.json", "[1,2]");
    // The early editor's files keep the depth limit of current ones.
    folder.writeText("legacy.json", "{\"widgetTree\":" + nested(300) + "}");
    folder.writeText("notree.json", "{\"version\":\"1.6.0.0\",\"widgetTree\":5}");
    // The arrays are nested far beyond the depth limit, yet the expected complaint is about the
    // missing object: the outermost value is not an object at all.
    folder.writeText("deeparrays.json", std::string(100000, '[') + std::string(100000, ']'));
    writeBoth("deep.json", uiFile(nested(300)));
    writeBoth("deepest.json", uiFile(nested(100000)));
    writeBoth("number.json", "5");
    writeBoth("flattree.json", "{\"version\":\"1.6.0.0\",\"widgetTree\":5}");
    writeBoth("old.json", "{\"version\":\"0.2.4.0\",\"widgetTree\":" + uiPanel("") + "}");
    writeBoth("unknown.json", uiFile(uiPanel("", "", "NoSuchWidget")));
    writeBoth("classless.json", uiFile("{\"classname\":5,\"options\":{}}"));
    folder.writeText("oldclassless.json", "{\"widgetTree\":{\"classname\":[],\"options\":{}}}");
    folder.writeText("damaged.csb", std::string(100, 'x'));
    struct Case
    {
        const char* name;
        bool binary;
        // A fragment that the log line must contain, so the wording around it is left open.
        const char* says;
    };
    const Case cases[] = {
        {"missing.json", false, "cannot read"},
        {"missing.csb", true, "cannot read"},
        {"empty.json", false, "cannot read"},
        {"cut.json", false, "offset"},
        {"array.json", false, "no object"},
        {"legacy.json", false, "deeper than 256"},
        {"notree.json", false, "no widget tree"},
        {"deeparrays.json", false, "no object"},
        {"deep.json", false, "deeper than 256"},
        {"deep.csb", true, "deeper than 256"},
        {"old.csb", true, "version \"0.2.4.0\""},
        {"deepest.csb", true, "deeper than 256"},
        {"number.csb", true, "no object"},
        {"flattree.csb", true, "no widget"},
        {"unknown.json", false, "root widget is of no known class \"NoSuchWidget\""},
        {"unknown.csb", true, "root widget is of no known class \"NoSuchWidget\""},
        {"classless.json", false, "root widget has no class name"},
        {"oldclassless.json", false, "root widget has no class name"},
        {"damaged.csb", true, "refused the binary JSON file"},
        {"", false, "no UI file name"},
        {"", true, "no UI file name"},
    };
    for (const Case& c : cases)
    {
        // Created anew for each case, or the count of one line would include earlier refusals.
        kite::test::LogCapture log;
        // The table gives real file names, .csb included, so the reader is called directly; load
        // would convert the name again.
        Widget* widget =
            c.binary ? reader->widgetFromBinaryFile(c.name) : reader->widgetFromJsonFile(c.name);
        EXPECT_EQ(widget, nullptr) << c.name;
        EXPECT_TRUE(log.contains(c.says)) << c.name << ": " << log.text();
        EXPECT_EQ(lines(log), 1u) << c.name << ": " << log.text();
        // The line names the file it tried, never an empty one.
        EXPECT_TRUE(log.contains(c.name)) << log.text();
        EXPECT_FALSE(log.contains("\"\"") || log.contains("[]")) << log.text();
    }
    // The limit itself is still allowed: 256 levels, counting the root, load in both forms, while
    // the 300 above are refused.
    writeBoth("deep256.json", uiFile(nested(256)));
    EXPECT_NE(reader->widgetFromJsonFile("deep256.json"), nullptr);
    EXPECT_NE(reader->widgetFromBinaryFile("deep256.csb"), nullptr);
}

} // namespace
