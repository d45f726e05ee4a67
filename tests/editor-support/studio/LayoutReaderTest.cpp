/*
 * Feeds small JSON option objects to the layout reader and checks the panel it fills, as parsed
 * JSON and as the binary twin built from the same text. The fixture's read() keeps each twin in a
 * vector for the length of the test and returns the panel, a new one unless the test passes its
 * own. A test passes its own panel to show which of its values survive when their keys are absent.
 * The reader is one shared instance, so nothing from one read may leak into the next.
 */
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Layout.h"
#include "tests/editor-support/studio/LayoutReaderFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace studio;
using kite::Color3B;
using kite::ui::Layout;

namespace {

using ColorType = Layout::BackGroundColorType;

class LayoutReaderTest : public kite::test::LayoutReaderFixture
{};

TEST_F(LayoutReaderTest, TheFactoryGivesTheOneReader)
{
    // Compared by pointer, so a factory that built a second reader would fail here.
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("LayoutReader"), reader);
}

// Absent keys start differently in the two forms, as the editor's two exporters wrote them.
TEST_F(LayoutReaderTest, EachFormStartsAbsentKeysItsOwnWay)
{
    Layout* json = read("{}", false);
    EXPECT_EQ(json->getBackGroundColorType(), ColorType::SOLID);
    EXPECT_EQ(json->getBackGroundColorOpacity(), 100);
    EXPECT_EQ(json->getBackGroundColorVector(), kite::Vec2(0, -0.5f));
    EXPECT_EQ(json->getBackGroundColor(), Color3B(150, 200, 255));
    EXPECT_EQ(json->getBackGroundStartColor(), Color3B(255, 255, 255));
    EXPECT_EQ(json->getBackGroundEndColor(), Color3B(150, 200, 255));
    EXPECT_EQ(json->getBackGroundImageColor(), Color3B(255, 255, 255));
    EXPECT_EQ(json->getBackGroundImageOpacity(), 255);

    // The panel gets values unlike those JSON starts from, so a kept value can be told from one
    // the reader supplies. GRADIENT and 77 survive the binary read, while the fill colours and the
    // vector come out as zero.
    Layout* own = Layout::create();
    own->setBackGroundColorType(ColorType::GRADIENT);
    own->setBackGroundColorOpacity(77);
    own->setOpacity(200);
    Layout* binary = read("{}", true, own);
    EXPECT_EQ(binary->getBackGroundColorType(), ColorType::GRADIENT);
    EXPECT_EQ(binary->getBackGroundColorOpacity(), 77);
    EXPECT_EQ(binary->getBackGroundColorVector(), kite::Vec2(0, 0));
    EXPECT_EQ(binary->getBackGroundColor(), Color3B(0, 0, 0));
    EXPECT_EQ(binary->getBackGroundStartColor(), Color3B(0, 0, 0));
    EXPECT_EQ(binary->getBackGroundImageColor(), Color3B(255, 255, 255));
    EXPECT_EQ(binary->getBackGroundImageOpacity(), 200) << "the panel's own opacity";
}

TEST_F(LayoutReaderTest, BothFormsReadTheSamePanelKeys)
{
    // Two values do not fit a byte and keep their low 8 bits in both forms: the red of 300 becomes
    // 300 - 256 = 44, and the colour opacity of 511 becomes 511 - 256 = 255.
    const std::string options =
        "{\"width\":40,\"height\":30,\"clipAble\":true,\"colorType\":2,\"bgColorR\":300,"
        "\"bgColorG\":2,\"bgColorB\":3,\"bgStartColorR\":4,\"bgStartColorG\":5,"
        "\"bgStartColorB\":6,\"bgEndColorR\":7,\"bgEndColorG\":8,\"bgEndColorB\":9,\"vectorX\":1,"
        "\"vectorY\":0.5,\"bgColorOpacity\":511,\"layoutType\":1,\"colorR\":10,\"colorG\":20,"
        "\"colorB\":30,\"opacity\":40}";
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        Layout* panel = read(options, binary);
        EXPECT_EQ(panel->getContentSize(), kite::Size(40, 30));
        EXPECT_TRUE(panel->isClippingEnabled());
        EXPECT_EQ(panel->getBackGroundColorType(), ColorType::GRADIENT);
        EXPECT_EQ(panel->getBackGroundColor(), Color3B(44, 2, 3));
        EXPECT_EQ(panel->getBackGroundStartColor(), Color3B(4, 5, 6));
        EXPECT_EQ(panel->getBackGroundEndColor(), Color3B(7, 8, 9));
        EXPECT_EQ(panel->getBackGroundColorVector(), kite::Vec2(1, 0.5f));
        EXPECT_EQ(panel->getBackGroundColorOpacity(), 255);
        EXPECT_EQ(panel->getLayoutType(), Layout::LayoutType::VERTICAL);
        // The one set of colorR, colorG, colorB and opacity keys reaches both the background image
        // and the panel itself, so the same numbers are expected twice.
        EXPECT_EQ(panel->getBackGroundImageColor(), Color3B(10, 20, 30));
        EXPECT_EQ(panel->getBackGroundImageOpacity(), 40);
        EXPECT_EQ(panel->getColor(), Color3B(10, 20, 30));
        EXPECT_EQ(panel->getOpacity(), 40);
    }
}

TEST_F(LayoutReaderTest, CapInsetsFollowTheNineSliceStateOfEachForm)
{
    // Without nine-slicing the JSON read does not apply the insets: the 5 is dropped and the
    // rectangle stays zero.
    Layout* off = read("{\"capInsetsX\":5}", false);
    EXPECT_EQ(off->getBackGroundImageCapInsets(), kite::Rect::ZERO);
    // With nine-slicing on and no inset keys, JSON starts from origin 0,0 and size 1 x 1, not from
    // an empty rectangle.
    Layout* on = read("{\"backGroundScale9Enable\":true}", false);
    EXPECT_EQ(on->getBackGroundImageCapInsets(), kite::Rect(0, 0, 1, 1));

    // Binary: the panel's state after the walk decides, whichever node set it.
    Layout* already = Layout::create();
    already->setBackGroundImageScale9Enabled(true);
    // Just X and width are given. The binary form takes the absent Y and height as 0, where JSON
    // would start the height at 1.
    read("{\"capInsetsX\":5,\"capInsetsWidth\":3}", true, already);
    EXPECT_EQ(already->getBackGroundImageCapInsets(), kite::Rect(5, 0, 3, 0));
    Layout* plain = read("{\"capInsetsX\":5}", true);
    EXPECT_EQ(plain->getBackGroundImageCapInsets(), kite::Rect::ZERO);
}

TEST_F(LayoutReaderTest, ABinaryImageObjectNeedsItsThreeChildren)
{
    pictures.writeSolidPng("panel.png", 4, 4, kite::test::kOpaqueRed);
    const std::string path = "panel.png";
    // Each row adds one more child: none, then path, then path and plistFile. All three lack
    // resourceType, so no image is set even though panel.png exists.
    for (const std::string& image : {std::string("{}"), "{\"path\":\"" + path + "\"}",
                                     "{\"path\":\"" + path + "\",\"plistFile\":\"\"}"})
        EXPECT_EQ(
            read("{\"backGroundImageData\":" + image + "}", true)->getBackGroundImageFileName(), "")
            << image;
    Layout* full = read("{\"backGroundImageData\":{\"path\":\"" + path
                            + "\",\"plistFile\":\"\",\"resourceType\":0}}",
                        true);
    EXPECT_EQ(full->getBackGroundImageFileName(), path);
}

// One reader serves every panel of every file: a window-sized panel leaves no size behind.
TEST_F(LayoutReaderTest, ABinaryWindowSizedPanelLeavesNoSizeBehind)
{
    // adaptScreen wins over the width and height of 10: the panel takes the whole 64 x 48 view.
    Layout* screen = read("{\"adaptScreen\":true,\"width\":10,\"height\":10}", true);
    EXPECT_EQ(screen->getContentSize(), kite::Size(64, 48));
    Layout* next = Layout::create();
    next->setContentSize(kite::Size(8, 6));
    // These options hold neither a size nor adaptScreen, so 8 x 6 must survive. A size or flag
    // left in the shared reader by the read above would replace it.
    read("{\"tag\":2}", true, next);
    EXPECT_EQ(next->getContentSize(), kite::Size(8, 6));
    Layout* jsonScreen = read("{\"adaptScreen\":true,\"width\":10}", false);
    EXPECT_EQ(jsonScreen->getContentSize(), kite::Size(64, 48));
}

TEST_F(LayoutReaderTest, ASolidPanelDrawsItsColourWhereItStands)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        // The panel spans x from 12 to 52 and y from 9 to 39, centred in the 64 x 48 view. The
        // point 32,24 is therefore inside it and 4,4 is outside, whichever way up the rows are
        // read.
        Layout* panel = read("{\"x\":12,\"y\":9,\"width\":40,\"height\":30,\"colorType\":1,"
                             "\"bgColorR\":200,\"bgColorG\":40,\"bgColorB\":0,"
                             "\"bgColorOpacity\":255}",
                             binary);
        drawFrame(panel);
        EXPECT_TRUE(kite::test::isNearRGB(kite::test::readPixelRGBA(32, 24), 200, 40, 0));
        EXPECT_TRUE(kite::test::isNearRGB(kite::test::readPixelRGBA(4, 4), 0, 0, 0));
    }
}

} // namespace
