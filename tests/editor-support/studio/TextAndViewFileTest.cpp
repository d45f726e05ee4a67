/*
 * Checks that one UI file gives the same result whether it is loaded as JSON or as its binary
 * twin. The file's text is put together from small string helpers, written in both forms, and
 * loaded into two widget trees. The trees are compared first as text dumps, then by the number of
 * items, pages and children, and last by the pixels each one draws. The pixel check also makes
 * sure that every kind of text really shows up.
 */
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/ui/ListView.h"
#include "kite/ui/PageView.h"
#include "kite/ui/ScrollView.h"
#include "kite/ui/Widget.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"
#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/editor-support/studio/WidgetTreeDump.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using kite::test::jsonImage;
using kite::test::uiFile;
using kite::test::uiPanel;
using kite::ui::Widget;

namespace {

// A widget of a UI file placed by its lower left corner.
std::string at(const std::string& name, int x, int y, const std::string& options = "")
{
    // Gives only the keys, without braces, so that the caller can wrap them. Extra options follow
    // a comma added here, so they must not start with one. The zero anchor point is what makes x
    // and y the lower left corner.
    return "\"name\":\"" + name + "\",\"tag\":0,\"touchAble\":false,\"x\":" + std::to_string(x)
           + ",\"y\":" + std::to_string(y) + ",\"anchorPointX\":0,\"anchorPointY\":0"
           + (options.empty() ? "" : "," + options);
}

std::string repeated(const std::string& widget, int count)
{
    // Joins the copies with commas and puts none at the ends: three copies of "a" give "a,a,a",
    // and a count of 0 gives an empty string.
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + widget;
    return list;
}

// One of each text kind on a black panel, above a scroll view of three panels, a list of five
// buttons and three pages. The two forms start absent keys differently (the JSON form from each
// class's defaults, the binary form from the widget as it is), so the file names every value.
std::string textsAndViews()
{
    std::string noBackground = "\"colorType\":0,\"bgColorOpacity\":255,\"vectorX\":0,"
                               "\"vectorY\":-1,\"layoutType\":0,\"clipAble\":false";
    // Adds nine keys, three colours with three components each, from "bgColorR" to "bgEndColorB",
    // all 0. Each one brings its own leading comma, so the string has to begin with a key already.
    for (const char* key : {"bgColor", "bgStartColor", "bgEndColor"})
        for (const char* component : {"R", "G", "B"})
            noBackground += std::string(",\"") + key + component + "\":0";
    // Ends with a comma because noBackground is always pasted after it. The inner height of 40 is
    // twice the height of the views that use it.
    const std::string scrolling = "\"innerWidth\":20,\"innerHeight\":40,\"bounceEnable\":false,";
    const std::string panel =
        uiPanel(at("cell", 0, 0, "\"width\":10,\"height\":10," + noBackground));
    const std::string button =
        uiPanel(at("button", 0, 0,
                   "\"width\":10,\"height\":4,\"text\":\"\",\"fontSize\":14,\"fontName\":\"\""),
                "", "Button");
    // The texts start at y 28 or higher, clear of the views below, which end at y 20. The atlas
    // shows two cells of 4 x 8, so it covers x 17 to 25 and y 36 to 44.
    const std::string texts =
        uiPanel(at("text", 1, 36, "\"text\":\"Hi\",\"fontSize\":10,\"fontName\":\"\""), "", "Label")
        + ","
        + uiPanel(at("atlas", 17, 36,
                     jsonImage("charMapFileData", "cells.png")
                         + ",\"stringValue\":\"00\",\"itemWidth\":4,\"itemHeight\":8,"
                           "\"startCharMap\":\"0\""),
                  "", "TextAtlas")
        + ","
        + uiPanel(at("bmfont", 30, 28, jsonImage("fileNameData", "pixel.fnt") + ",\"text\":\"hi\""),
                  "", "TextBMFont")
        + ","
        + uiPanel(at("field", 52, 36,
                     "\"text\":\"ab\",\"fontSize\":10,\"fontName\":\"\","
                     "\"maxLengthEnable\":false,\"passwordEnable\":false"),
                  "", "TextField");
    // The three views are 20 wide and start at x 0, 22 and 44, so the last one ends at 64, exactly
    // the width of the root panel.
    const std::string views =
        uiPanel(at("scroll", 0, 0,
                   "\"width\":20,\"height\":20,\"direction\":1," + scrolling + noBackground),
                repeated(panel, 3), "ScrollView")
        + ","
        + uiPanel(at("list", 22, 0,
                     "\"width\":20,\"height\":20,\"direction\":1,\"gravity\":3,\"itemMargin\":0,"
                         + scrolling + noBackground),
                  repeated(button, 5), "ListView")
        + ","
        + uiPanel(at("pages", 44, 0, "\"width\":20,\"height\":20," + noBackground),
                  repeated(panel, 3), "PageView");
    return uiFile(uiPanel(at("root", 0, 0, "\"width\":64,\"height\":48," + noBackground),
                          texts + "," + views));
}

class StudioTextAndViewFileTest : public kite::test::UiFileFrameFixture
{
protected:
    void SetUp() override
    {
        UiFileFrameFixture::SetUp();
        pictures.writeSolidPng("cells.png", 40, 8, 0xFFFFFFFFu);
        kite::test::writePixelFont(pictures, "pixel");
    }

    // Whether any pixel of the widget's box on the view is lit.
    static bool litWithin(const std::vector<std::uint32_t>& frame, const Widget* widget)
    {
        // The box is in the parent's coordinates. They match the frame's only because the root
        // lies at 0, 0 and the widgets tested are its direct children.
        const kite::Rect box = widget->getBoundingBox();
        for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
            for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x)
                if (x >= 0 && x < 64 && y >= 0 && y < 48 && (frame[size_t(y * 64 + x)] >> 8) != 0)
                    return true;
        return false;
    }
};

TEST_F(StudioTextAndViewFileTest, AFileAndItsTwinGiveTheSameItemsPagesAndFrame)
{
    kite::test::writeUiFileAndTwin(pictures, "views.json", textsAndViews());
    Widget* json = loadUiFile("views.json", false);
    Widget* binary = loadUiFile("views.json", true);
    ASSERT_NE(json, nullptr);
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(kite::test::dumpWidgetTree(json), kite::test::dumpWidgetTree(binary));
    for (Widget* root : {json, binary})
    {
        auto* list = dynamic_cast<kite::ui::ListView*>(root->getChildByName("list"));
        auto* pages = dynamic_cast<kite::ui::PageView*>(root->getChildByName("pages"));
        auto* scroll = dynamic_cast<kite::ui::ScrollView*>(root->getChildByName("scroll"));
        // The three casts are tested together, since each pointer is used just below.
        ASSERT_TRUE(list && pages && scroll);
        EXPECT_EQ(list->getItems().size(), 5u);
        EXPECT_EQ(pages->getPages().size(), 3u);
        EXPECT_EQ(scroll->getInnerContainer()->getChildrenCount(), 3u);
    }

    // The first frame has to be copied out before the second tree is drawn, as both are read back
    // from the same 64 x 48 view.
    drawFrame(json);
    const std::vector<std::uint32_t> jsonFrame = kite::test::readFrameRGBA(64, 48);
    drawFrame(binary);
    EXPECT_EQ(jsonFrame, kite::test::readFrameRGBA(64, 48));
    // Two blank frames would also be equal, so each text must have lit something. Looking at the
    // JSON frame is enough, because the binary one has just been compared with it.
    for (const char* text : {"text", "atlas", "bmfont", "field"})
    {
        auto* widget = dynamic_cast<Widget*>(json->getChildByName(text));
        ASSERT_NE(widget, nullptr) << text;
        EXPECT_TRUE(litWithin(jsonFrame, widget)) << text;
    }
}

} // namespace
