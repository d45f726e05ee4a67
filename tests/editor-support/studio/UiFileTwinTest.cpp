/*
 * Compares what the JSON and binary forms of one UI file load into. With the differing keys
 * spelled out through background(), the two widget trees must dump to the same text and draw the
 * same pixels. With those keys left out, each form must show its own starting values, which is why
 * other tests cannot expect a sparse file to look alike in both.
 */
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/ui/Layout.h"
#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/editor-support/studio/WidgetTreeDump.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>

using namespace studio;
using kite::test::uiFile;
using kite::test::uiPanel;
using kite::ui::Layout;
using kite::ui::Widget;

namespace {

// Every key the two forms fill differently when it is absent, given.
std::string background(const std::string& colorType, const std::string& rgb)
{
    // The one rgb number serves all three channels, so "20" gives the grey (20, 20, 20). Both
    // arguments go into the JSON text as they are. The text ends in a comma, so a caller must add
    // at least one more key.
    return "\"colorType\":" + colorType + ",\"bgColorOpacity\":255,\"bgColorR\":" + rgb
           + ",\"bgColorG\":" + rgb + ",\"bgColorB\":" + rgb
           + ",\"bgStartColorR\":255,\"bgStartColorG\":255,\"bgStartColorB\":255,"
             "\"bgEndColorR\":0,\"bgEndColorG\":0,\"bgEndColorB\":0,\"vectorX\":0,\"vectorY\":-0.5,"
             "\"colorR\":255,\"colorG\":255,\"colorB\":255,\"opacity\":255,";
}

class UiFileTwinTest : public kite::test::UiFileFrameFixture
{};

TEST_F(UiFileTwinTest, AFileAndItsBinaryTwinGiveTheSameTreeAndFrame)
{
    pictures.writeSolidPng("tile.png", 8, 8, 0x3080C0FFu);
    // The insets leave a border of 2 around a 4 by 4 middle in the 8 by 8 tile: 2 + 4 + 2 = 8.
    const std::string image = "\"backGroundImageData\":{\"path\":\"tile.png\",\"plistFile\":\"\","
                              "\"resourceType\":0},\"backGroundScale9Enable\":true,"
                              "\"capInsetsX\":2,\"capInsetsY\":2,\"capInsetsWidth\":4,"
                              "\"capInsetsHeight\":4,";
    // The margins run from 1 to 4 here and from 5 to 8 in the relative parameter, so no two share
    // a value.
    const std::string linear = "\"layoutParameter\":{\"type\":1,\"gravity\":2,\"marginLeft\":1,"
                               "\"marginTop\":2,\"marginRight\":3,\"marginDown\":4},";
    const std::string relative =
        "\"layoutParameter\":{\"type\":2,\"align\":5,\"relativeName\":\"r\","
        "\"relativeToName\":\"solid\",\"marginLeft\":5,\"marginTop\":6,\"marginRight\":7,"
        "\"marginDown\":8},";
    const std::string solid =
        uiPanel(background("1", "200") + linear
                + "\"name\":\"solid\",\"tag\":2,\"actiontag\":12,\"width\":20,\"height\":10,"
                  "\"x\":4,\"y\":30,\"scaleX\":1.5,\"scaleY\":0.5,\"rotation\":10,\"ZOrder\":3,"
                  "\"flipX\":true,\"touchAble\":true");
    // The 40 by 40 inner panel is larger than its 24 by 16 clipping parent, so the frame also
    // depends on clipAble.
    const std::string gradient = uiPanel(background("2", "20") + relative
                                             + "\"name\":\"gradient\",\"tag\":3,\"width\":24,"
                                               "\"height\":16,\"x\":36,\"y\":2,\"clipAble\":true",
                                         uiPanel(background("1", "90")
                                                 + "\"name\":\"inner\",\"tag\":5,\"width\":40,"
                                                   "\"height\":40"));
    const std::string percent =
        uiPanel(background("0", "0") + image
                + "\"name\":\"image\",\"tag\":4,\"positionType\":1,\"positionPercentX\":0.25,"
                  "\"positionPercentY\":0.5,\"sizeType\":0,\"width\":16,\"height\":16,"
                  "\"anchorPointX\":0.5,\"anchorPointY\":0.5,\"visible\":true");
    kite::test::writeUiFileAndTwin(
        pictures, "twins.json",
        uiFile(uiPanel(background("1", "10")
                           + "\"name\":\"root\",\"tag\":1,\"adaptScreen\":true,"
                             "\"layoutType\":0",
                       solid + "," + gradient + "," + percent)));

    Widget* json = loadUiFile("twins.json", false);
    Widget* binary = loadUiFile("twins.json", true);
    ASSERT_NE(json, nullptr);
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(kite::test::dumpWidgetTree(json), kite::test::dumpWidgetTree(binary));
    // Equal dumps alone would also pass if both forms had lost the picture, so its presence is
    // checked separately.
    EXPECT_NE(kite::test::dumpWidgetTree(json).find("image tile.png"), std::string::npos)
        << kite::test::dumpWidgetTree(json);

    drawFrame(json);
    // Kept before the other form is drawn, since a read takes whatever frame was drawn last.
    const auto jsonFrame = kite::test::readFrameRGBA(64, 48);
    drawFrame(binary);
    EXPECT_EQ(jsonFrame, kite::test::readFrameRGBA(64, 48));
}

// Without those keys each form starts from its own values.
TEST_F(UiFileTwinTest, WithoutTheKeysEachFormKeepsItsOwnStart)
{
    // The opacity of 120 is the widget's own and a separate key from bgColorOpacity, so the
    // background opacities checked below stay at their starting values.
    kite::test::writeUiFileAndTwin(pictures, "bare.json",
                                   uiFile(uiPanel("\"width\":10,\"height\":10,\"opacity\":120")));
    // The cast gives null both for a failed load and for a widget that is not a Layout.
    auto* json = dynamic_cast<Layout*>(loadUiFile("bare.json", false));
    auto* binary = dynamic_cast<Layout*>(loadUiFile("bare.json", true));
    ASSERT_NE(json, nullptr);
    ASSERT_NE(binary, nullptr);
    const Layout* fresh = Layout::create();

    EXPECT_EQ(json->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(json->getBackGroundColorOpacity(), 100);
    // The same vector that background() writes out for both forms.
    EXPECT_EQ(json->getBackGroundColorVector(), kite::Vec2(0, -0.5f));
    EXPECT_EQ(json->getBackGroundColor(), kite::Color3B(150, 200, 255));
    EXPECT_EQ(json->getBackGroundStartColor(), kite::Color3B(255, 255, 255));

    // The binary form ends with zero colours and a zero vector, but its colour type and opacity
    // stay as a new Layout has them, hence the comparison with fresh.
    EXPECT_EQ(binary->getBackGroundColor(), kite::Color3B(0, 0, 0));
    EXPECT_EQ(binary->getBackGroundStartColor(), kite::Color3B(0, 0, 0));
    EXPECT_EQ(binary->getBackGroundColorVector(), kite::Vec2(0, 0));
    EXPECT_EQ(binary->getBackGroundColorType(), fresh->getBackGroundColorType());
    EXPECT_EQ(binary->getBackGroundColorOpacity(), fresh->getBackGroundColorOpacity());
}

} // namespace
