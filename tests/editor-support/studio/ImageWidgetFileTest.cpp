/*
 * Runs the five image widgets, button, image view, check box, slider and loading bar, through the
 * ways they can be loaded and checks that the results agree. One UI file text, built by
 * fiveWidgets, is read as JSON and as its binary twin, searched by name, and compared with widgets
 * built from editor XML. A last test writes the same five as a node file and loads it with the
 * node loader. Trees are compared as text dumps, and drawn frames either as a whole or at chosen
 * pixels, so positions, sizes and colours in the helpers and tests must stay in step.
 */
#include "kite/editor-support/studio/ButtonReader.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/CheckBoxReader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/ImageViewReader.h"
#include "kite/editor-support/studio/LoadingBarReader.h"
#include "kite/editor-support/studio/SliderReader.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/ui/Button.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/Helper.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/LoadingBar.h"
#include "kite/ui/Slider.h"
#include "kite/ui/TextField.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"
#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/editor-support/studio/WidgetTreeDump.h"
#include "tests/support/CsbFileWriter.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace studio;
using kite::test::jsonImage;
using kite::test::uiFile;
using kite::test::uiPanel;
using kite::test::xmlImage;
using kite::ui::Widget;

namespace {

// Colours are packed as red, green, blue and alpha from the top byte down, the order in which near
// takes them apart.
const std::uint32_t kPaintRed = 0xFF0000FFu;
const std::uint32_t kPaintBlue = 0x0000FFFFu;
const std::uint32_t kPaintGreen = 0x00FF00FFu;
const std::uint32_t kPaintGrey = 0x808080FFu;
const std::uint32_t kPaintYellow = 0xFFFF00FFu;
const std::uint32_t kPaintMagenta = 0xFF00FFFFu;

// A widget of a UI file placed by its lower left corner.
std::string placed(const std::string& name, int x, int y, const std::string& options)
{
    // Returns bare key-value pairs, with no braces, for uiPanel to wrap. With the anchor at 0, x
    // and y are the lower left corner. The tag is x + y, which differs for the widgets below: 4,
    // 16, 28, 22 and 36, and 0 for the root. A new position should keep these sums distinct.
    return "\"name\":\"" + name + "\",\"tag\":" + std::to_string(x + y)
           + ",\"touchAble\":false,\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y)
           + ",\"anchorPointX\":0,\"anchorPointY\":0," + options;
}

// One widget of each image kind, each with the keys whose absent values the two forms fill
// differently given.
std::string fiveWidgets()
{
    // The first row holds three pictures 8 wide at x 2, 14 and 26, leaving gaps of 4. The slider
    // at y 20 and the loading bar at y 34 are 40 by 6, so no two widgets overlap and a pixel
    // belongs to one of them.
    const std::string button = uiPanel(
        placed("button", 2, 2,
               jsonImage("normalData", "red.png")
                   + ",\"text\":\"\",\"textColorR\":255,"
                     "\"textColorG\":255,\"textColorB\":255,\"fontSize\":14,\"fontName\":\"\""),
        "", "Button");
    const std::string image =
        uiPanel(placed("image", 14, 2, jsonImage("fileNameData", "blue.png")), "", "ImageView");
    const std::string box = uiPanel(placed("box", 26, 2,
                                           jsonImage("backGroundBoxData", "grey.png") + ","
                                               + jsonImage("frontCrossData", "green.png")),
                                    "", "CheckBox");
    const std::string slider =
        uiPanel(placed("slider", 2, 20,
                       jsonImage("barFileNameData", "bar.png") + ","
                           + jsonImage("progressBarData", "progress.png") + ",\"percent\":50"),
                "", "Slider");
    const std::string bar =
        uiPanel(placed("bar", 2, 34,
                       jsonImage("textureData", "fill.png") + ",\"percent\":50,\"direction\":0"),
                "", "LoadingBar");
    // The root's background keys are spelled out for the same reason as the widgets' keys, so that
    // neither form has to fill in a default.
    const std::string noBackground =
        "\"colorType\":0,\"bgColorOpacity\":255,\"bgColorR\":0,\"bgColorG\":0,\"bgColorB\":0,"
        "\"bgStartColorR\":0,\"bgStartColorG\":0,\"bgStartColorB\":0,\"bgEndColorR\":0,"
        "\"bgEndColorG\":0,\"bgEndColorB\":0,\"vectorX\":0,\"vectorY\":0";
    // The root is 64 by 48, the size of the frames read back in the comparison of the two forms.
    return uiFile(uiPanel(placed("root", 0, 0, "\"width\":64,\"height\":48," + noBackground),
                          button + "," + image + "," + box + "," + slider + "," + bar));
}

class StudioImageWidgetFileTest : public kite::test::UiFileFrameFixture
{
protected:
    // Parts of one widget get different colours, so a pixel tells which part was drawn: magenta
    // progress over a yellow bar, a green cross over a grey box. Green serves twice, but the cross
    // and the loading bar lie far apart.
    void SetUp() override
    {
        UiFileFrameFixture::SetUp();
        pictures.writeSolidPng("red.png", 8, 8, kPaintRed);
        pictures.writeSolidPng("blue.png", 8, 8, kPaintBlue);
        pictures.writeSolidPng("grey.png", 8, 8, kPaintGrey);
        pictures.writeSolidPng("green.png", 8, 8, kPaintGreen);
        pictures.writeSolidPng("bar.png", 40, 6, kPaintYellow);
        pictures.writeSolidPng("progress.png", 40, 6, kPaintMagenta);
        pictures.writeSolidPng("fill.png", 40, 6, kPaintGreen);
    }
    void TearDown() override
    {
        // The loader goes before the fixture it was used in, the reverse of the set-up order. This
        // runs after each test, also when no node file was loaded.
        kite::CSLoader::destroyInstance();
        UiFileFrameFixture::TearDown();
    }

    // Compares red, green and blue and leaves the alpha byte out. For example, 0xFF00FFFF splits
    // into 255, 0 and 255.
    static bool near(int x, int y, std::uint32_t rgba)
    {
        return kite::test::isNearRGB(kite::test::readPixelRGBA(x, y), (rgba >> 24) & 0xFF,
                                     (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF);
    }
};

TEST_F(StudioImageWidgetFileTest, AFileAndItsBinaryTwinGiveTheSameTreeAndFrame)
{
    // Both forms come from the same text, so a difference between the trees stems from how they
    // are read.
    kite::test::writeUiFileAndTwin(pictures, "five.json", fiveWidgets());
    Widget* json = loadUiFile("five.json", false);
    Widget* binary = loadUiFile("five.json", true);
    ASSERT_NE(json, nullptr);
    ASSERT_NE(binary, nullptr);
    const std::string dump = kite::test::dumpWidgetTree(json);
    EXPECT_EQ(dump, kite::test::dumpWidgetTree(binary));
    // Two dumps that both lack a widget would still be equal, so each kind is also looked for by
    // its text.
    for (const char* kind :
         {"button nine", "image nine", "check box", "slider nine", "loading bar"})
        EXPECT_NE(dump.find(kind), std::string::npos) << kind << "\n" << dump;

    drawFrame(json);
    // The first frame is copied out before the second widget is drawn, because both are read back
    // from the same place.
    const auto jsonFrame = kite::test::readFrameRGBA(64, 48);
    drawFrame(binary);
    EXPECT_EQ(jsonFrame, kite::test::readFrameRGBA(64, 48));
}

// What scripts reach through the GUI reader and the helper, checked from C++ until the reader
// has its script class.
TEST_F(StudioImageWidgetFileTest, TheReadTreeFindsEachKindByName)
{
    pictures.writeText("five.json", fiveWidgets());
    Widget* root = GUIReader::getInstance()->widgetFromJsonFile("five.json");
    ASSERT_NE(root, nullptr);
    using kite::ui::Helper;
    // A cast of null gives null, so one check covers both a name that is not found and a widget of
    // the wrong class.
    EXPECT_NE(dynamic_cast<kite::ui::Button*>(Helper::seekWidgetByName(root, "button")), nullptr);
    EXPECT_NE(dynamic_cast<kite::ui::ImageView*>(Helper::seekWidgetByName(root, "image")), nullptr);
    EXPECT_NE(dynamic_cast<kite::ui::CheckBox*>(Helper::seekWidgetByName(root, "box")), nullptr);
    EXPECT_NE(dynamic_cast<kite::ui::Slider*>(Helper::seekWidgetByName(root, "slider")), nullptr);
    // The bar is kept in a variable because its percent is checked too, which shows that values as
    // well as types came through.
    auto* bar = dynamic_cast<kite::ui::LoadingBar*>(Helper::seekWidgetByName(root, "bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 50.0f);
}

TEST_F(StudioImageWidgetFileTest, EachWidgetClassHasItsReader)
{
    // The widget's own type gives the reader name, which the factory must then be able to turn
    // into an object. The second loop asks for those names, and also for three of the widget
    // classes.
    const std::pair<Widget*, const char*> cases[] = {
        {kite::ui::Button::create(), "ButtonReader"},
        {kite::ui::CheckBox::create(), "CheckBoxReader"},
        {kite::ui::ImageView::create(), "ImageViewReader"},
        {kite::ui::LoadingBar::create(), "LoadingBarReader"},
        {kite::ui::Slider::create(), "SliderReader"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(c.first), c.second);
    for (const char* name :
         {"ButtonReader", "CheckBoxReader", "ImageViewReader", "LoadingBarReader", "SliderReader",
          "CheckBox", "Slider", "LoadingBar"})
        EXPECT_NE(kite::ObjectFactory::getInstance()->createObject(name), nullptr) << name;
}

// The editor's XML of the same widgets, converted and applied, agrees on everything the XML
// carries: the widgets' own properties (XML has no bar length, no loading-bar nine-slicing).
TEST_F(StudioImageWidgetFileTest, EditorElementsAgreeWithTheUiFile)
{
    pictures.writeText("five.json", fiveWidgets());
    Widget* root = GUIReader::getInstance()->widgetFromJsonFile("five.json");
    ASSERT_NE(root, nullptr);
    // The reader is held through its common interface, so one loop can run five different readers.
    struct Case
    {
        const char* name;
        NodeReaderProtocol* reader;
        std::string xml;
    };
    // The values repeat those in fiveWidgets: font size 14, percent 50, and Left_To_Right for
    // direction 0. A change there needs the same change here.
    const Case cases[] = {
        {"button", ButtonReader::getInstance(),
         "<E FontSize=\"14\">" + xmlImage("NormalFileData", "red.png") + "</E>"},
        {"image", ImageViewReader::getInstance(),
         "<E>" + xmlImage("FileData", "blue.png") + "</E>"},
        {"box", CheckBoxReader::getInstance(),
         "<E>" + xmlImage("NormalBackFileData", "grey.png")
             + xmlImage("NodeNormalFileData", "green.png") + "</E>"},
        {"slider", SliderReader::getInstance(),
         "<E PercentInfo=\"50\">" + xmlImage("BackGroundData", "bar.png")
             + xmlImage("ProgressBarData", "progress.png") + "</E>"},
        {"bar", LoadingBarReader::getInstance(),
         "<E ProgressType=\"Left_To_Right\" ProgressInfo=\"50\">"
             + xmlImage("ImageFileData", "fill.png") + "</E>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own buffer, so the options of one widget cannot mix with those of the
        // next.
        kite::test::ReaderOptionsBuffer built;
        auto* fromXml = dynamic_cast<Widget*>(built.node(*c.reader, c.xml));
        ASSERT_NE(fromXml, nullptr);
        // The XML gives no name, tag or position, so the widgets are compared by their image
        // properties and not by the tree dump used for the twins.
        EXPECT_EQ(kite::test::dumpImageWidget(fromXml),
                  kite::test::dumpImageWidget(kite::ui::Helper::seekWidgetByName(root, c.name)));
    }
}

// A node file of the five kinds, as the editor converts them, built by the node loader and drawn.
TEST_F(StudioImageWidgetFileTest, ANodeFileBuildsAndDrawsTheFiveKinds)
{
    // One writer gathers the whole file: the child nodes are made first, then the root that takes
    // them, and finish comes last and returns the content to be written.
    kite::test::CsbFileWriter writer;
    // Positions repeat those of fiveWidgets, so both files lay the widgets out alike.
    const auto at = [](int x, int y) {
        return "<Position X=\"" + std::to_string(x) + "\" Y=\"" + std::to_string(y) + "\"/>";
    };
    // Each node pairs a class name with the name of the reader that converts its XML. The sizes
    // are those of the pictures. The box is marked as checked, since its cross would otherwise not
    // cover the grey background.
    const std::vector<kite::test::CsbFileWriter::Tree> widgets = {
        writer.node("Button",
                    writer.options("ButtonReader", "<E Name=\"button\">" + at(2, 2)
                                                       + xmlImage("NormalFileData", "red.png")
                                                       + "<Size X=\"8\" Y=\"8\"/></E>")),
        writer.node("ImageView",
                    writer.options("ImageViewReader", "<E Name=\"image\">" + at(14, 2)
                                                          + xmlImage("FileData", "blue.png")
                                                          + "<Size X=\"8\" Y=\"8\"/></E>")),
        writer.node("CheckBox", writer.options("CheckBoxReader",
                                               "<E Name=\"box\" CheckedState=\"True\">" + at(26, 2)
                                                   + xmlImage("NormalBackFileData", "grey.png")
                                                   + xmlImage("NodeNormalFileData", "green.png")
                                                   + "<Size X=\"8\" Y=\"8\"/></E>")),
        writer.node("Slider", writer.options("SliderReader",
                                             "<E Name=\"slider\" PercentInfo=\"50\">" + at(2, 20)
                                                 + xmlImage("BackGroundData", "bar.png")
                                                 + xmlImage("ProgressBarData", "progress.png")
                                                 + "<Size X=\"40\" Y=\"6\"/></E>")),
        writer.node("LoadingBar",
                    writer.options("LoadingBarReader",
                                   "<E Name=\"bar\" ProgressType=\"Left_To_Right\" "
                                   "ProgressInfo=\"50\">"
                                       + at(2, 34) + xmlImage("ImageFileData", "fill.png")
                                       + "<Size X=\"40\" Y=\"6\"/></E>")),
    };
    const auto root =
        writer.node("Node", writer.options("NodeReader", "<E Name=\"root\"/>"), widgets);
    pictures.writeText("five.csb", writer.finish(root));

    kite::Node* scene = kite::CSLoader::createNode("five.csb");
    ASSERT_NE(scene, nullptr);
    // The count is asserted first, so a widget lost in loading stops the test before pixels are
    // compared.
    ASSERT_EQ(scene->getChildrenCount(), 5u);
    auto* box = dynamic_cast<kite::ui::CheckBox*>(scene->getChildByName("box"));
    ASSERT_NE(box, nullptr);
    // The checked state has to survive the conversion, as the green pixel tested below depends on
    // it.
    EXPECT_TRUE(box->isSelected());
    EXPECT_NE(dynamic_cast<kite::ui::Slider*>(scene->getChildByName("slider")), nullptr);
    EXPECT_NE(dynamic_cast<kite::ui::LoadingBar*>(scene->getChildByName("bar")), nullptr);

    drawFrame(scene);
    // The first three points are the centres of the 8 by 8 pictures: the button spans 2 to 10, so
    // its middle is 6, and the next two follow at 14 + 4 and 26 + 4.
    EXPECT_TRUE(near(6, 6, kPaintRed)) << "button";
    EXPECT_TRUE(near(18, 6, kPaintBlue)) << "image view";
    EXPECT_TRUE(near(30, 6, kPaintGreen)) << "the selected box's cross";
    // The slider spans x 2 to 42, so 50 percent ends at 22. The point at 6 lies inside the
    // progress part and the one at 38 well beyond it, both away from the edge, where rounding
    // could matter.
    EXPECT_TRUE(near(6, 23, kPaintMagenta)) << "the slider's progress";
    EXPECT_TRUE(near(38, 23, kPaintYellow)) << "the slider's bar beyond its percent";
    EXPECT_TRUE(near(6, 37, kPaintGreen)) << "the loading bar's filled half";
    // The loading bar is also cut at x 22, but has no picture behind it, so the point at 38 shows
    // the black of the empty frame.
    EXPECT_TRUE(near(38, 37, 0x000000FFu)) << "and its empty half";
}

} // namespace
