/*
 * Writes UI files in the early editor's format, loads them through GUIReader and checks the
 * widgets that result. legacyFile() wraps the children in a 64 x 48 root panel, load() writes and
 * reads such a file, and loadOne() hands back the root's first child for tests of a single widget.
 * Other tests look widgets up by name or index, or compare the dump of a whole tree. The last test
 * shows that the version member decides which reader gets the file, and that an early version is
 * refused in binary form.
 */
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Button.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/Helper.h"
#include "kite/ui/ScrollView.h"
#include "kite/ui/Text.h"
#include "kite/ui/TextAtlas.h"
#include "kite/ui/TextField.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"
#include "tests/editor-support/studio/LegacyUiFixture.h"
#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/editor-support/studio/WidgetTreeDump.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using kite::Size;
using kite::test::imageWidth;
using kite::test::uiPanel;
using kite::ui::Widget;

namespace {

// Files of the early editor: a 64 x 48 panel around the given children, with the given version
// member (none when empty).
std::string legacyFile(const std::string& children, const std::string& version = "")
{
    // The version text is pasted in straight after the opening brace, so a non-empty one must be a
    // whole member with its trailing comma. Without the comma the file would not be valid JSON.
    return "{" + version + "\"designWidth\":64,\"designHeight\":48,\"widgetTree\":"
           + uiPanel("\"width\":64,\"height\":48", children) + "}";
}

// What the early editor's fixture of texts and views reads as.
const char* const kLegacyTextsAndViewsDump =
    "Layout name root tag 0 action 0 size 64x48 at 0,0 types 0/0 percents 0,0/0,0 anchor "
    "0,0 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 visible 1 z 0 "
    "touch 0 clip 0 layout 0 bg 0 0,0,0 0,0,0 0,0,0 op 0 vector 0,0 image  255,255,255 op "
    "255 nine 0 insets 0,0,0,0\n"
    "  Button name TextButton tag 0 action 0 size 11x9 at 4,40 types 0/0 percents 0,0/0,0 "
    "anchor 0.5,0.5 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 visible "
    "1 z 0 touch 0 button nine 0 insets 0,0,0,0 image 0 title Go 255,255,255 8 Thonburi "
    "bright 1\n"
    "  Label name label tag 0 action 0 size 11x12 at 10,30 types 0/0 percents 0,0/0,0 "
    "anchor 0.5,0.5 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 visible "
    "1 z 0 touch 0 text Hi font Thonburi 10 area 0x0 align 1/0 touch scale 0 shows 11x12 "
    "adapts 1\n"
    "  TextAtlas name atlas tag 0 action 0 size 8x8 at 20,30 types 0/0 percents 0,0/0,0 "
    "anchor 0.5,0.5 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 visible "
    "1 z 0 touch 0 atlas 12 shows 8x8 adapts 1\n"
    "  TextBMFont name bmfont tag 0 action 0 size 20x20 at 30,30 types 0/0 percents "
    "0,0/0,0 anchor 0.5,0.5 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 "
    "visible 1 z 0 touch 0 bitmap text hi shows 20x20 adapts 1\n"
    "  TextField name field tag 0 action 0 size 20x23 at 50,30 types 0/0 percents 0,0/0,0 "
    "anchor 0.5,0.5 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 visible "
    "1 z 0 touch 0 field ab placeholder type font Thonburi 10 limit 1 4 password 1  touch "
    "0x0 shows 20x23 adapts 1\n"
    "  ScrollView name DragPanel tag 0 action 0 size 20x20 at 0,0 types 0/0 percents "
    "0,0/0,0 anchor 0,0 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 "
    "visible 1 z 0 touch 0 clip 1 layout 0 bg 0 0,0,0 0,0,0 0,0,0 op 0 vector 0,0 image  "
    "255,255,255 op 255 nine 0 insets 0,0,0,0 scroll 2 inner 60x20 bounce 1\n"
    "    Layout name cell tag 0 action 0 size 10x10 at 0,0 types 0/0 percents 0,0/0,0 "
    "anchor 0,0 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 visible 1 z "
    "0 touch 0 clip 0 layout 0 bg 0 0,0,0 0,0,0 0,0,0 op 0 vector 0,0 image  255,255,255 "
    "op 255 nine 0 insets 0,0,0,0\n"
    "    Layout name cell tag 0 action 0 size 10x10 at 0,0 types 0/0 percents 0,0/0,0 "
    "anchor 0,0 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 visible 1 z "
    "0 touch 0 clip 0 layout 0 bg 0 0,0,0 0,0,0 0,0,0 op 0 vector 0,0 image  255,255,255 "
    "op 255 nine 0 insets 0,0,0,0\n"
    "    Layout name cell tag 0 action 0 size 10x10 at 0,0 types 0/0 percents 0,0/0,0 "
    "anchor 0,0 scale 1,1 rotation 0,0 colour 255,255,255 opacity 255 flips 00 visible 1 z "
    "0 touch 0 clip 0 layout 0 bg 0 0,0,0 0,0,0 0,0,0 op 0 vector 0,0 image  255,255,255 "
    "op 255 nine 0 insets 0,0,0,0\n";

// The pictures go into the same folder as the UI files, which name them by bare file name.
class StudioLegacyUiFileTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        pictures.writeSolidPng("n.png", 10, 10, kite::test::kOpaqueRed);
        // At 32 pixels a cell, 320 pixels hold ten cells, enough for the digits from 0 to 9 when
        // the atlas starts at 0.
        pictures.writeSolidPng("cells.png", 320, 64, kite::test::kOpaqueRed);
    }
    void TearDown() override
    {
        // The atlas test sets the factor to 2. Putting it back here rather than at the end of that
        // test also covers a test body that stops early at a failed ASSERT.
        setContentScaleFactor(1.0f);
        ImageWidgetFixture::TearDown();
    }

    Widget* load(const std::string& name, const std::string& json)
    {
        // The file has to be written before the reader is asked for it. Tests that load in a loop
        // use the same name again, so each load must see the text just written.
        pictures.writeText(name, json);
        return studio::GUIReader::getInstance()->widgetFromJsonFile(name.c_str());
    }
    // Gives the root's first child, or null with a recorded failure when nothing was loaded or the
    // root is empty. ASSERT macros need a function returning void, so the null is returned by
    // hand. A dynamic_cast of null is null, so callers catch it with their own ASSERT.
    Widget* loadOne(const std::string& child)
    {
        Widget* root = load("one.json", legacyFile(child));
        EXPECT_NE(root, nullptr);
        if (!root || root->getChildren().empty())
        {
            ADD_FAILURE() << "no child in " << child;
            return nullptr;
        }
        return static_cast<Widget*>(root->getChildren().at(0));
    }
};

TEST_F(StudioLegacyUiFileTest, TheEarlyClassesAndTheirCommonProperties)
{
    // Five children are written, and the third, the Sprite, is left out together with the button
    // inside it. The remaining four close up: button 0, drag panel 1, label 2 and text field 3,
    // which are the indexes used below.
    const std::string fixture =
        legacyFile(uiPanel("\"name\":\"TextButton\",\"opacity\":511", "", "TextButton") + ","
                   + uiPanel("\"name\":\"DragPanel\",\"clipAble\":false,\"innerWidth\":300,"
                             "\"innerHeight\":20,\"direction\":2.6",
                             "", "DragPanel")
                   + "," + uiPanel("", uiPanel("\"name\":\"under\"", "", "Button"), "Sprite") + ","
                   + uiPanel("\"text\":null", "", "Label") + "," + uiPanel("", "", "TextField"));
    Widget* root = load("legacy.json", fixture);
    ASSERT_NE(root, nullptr);
    // An ASSERT, because the label and the field are fetched by index further down and a shorter
    // list would make those calls invalid.
    ASSERT_EQ(root->getChildrenCount(), 4u) << "the sprite and its child are left out";

    auto* button =
        dynamic_cast<kite::ui::Button*>(kite::ui::Helper::seekWidgetByName(root, "TextButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getOpacity(), 255) << "the low 8 bits of 511";
    EXPECT_EQ(button->getScaleX(), 1.0f) << "no scale key keeps the scale";
    // The child of the dropped sprite is not moved up into the root either.
    EXPECT_EQ(kite::ui::Helper::seekWidgetByName(root, "under"), nullptr);

    auto* drag =
        dynamic_cast<kite::ui::ScrollView*>(kite::ui::Helper::seekWidgetByName(root, "DragPanel"));
    ASSERT_NE(drag, nullptr);
    // The file says clipAble false. The expected value comes from a newly created scroll view, so
    // the check holds whatever that default is.
    EXPECT_EQ(drag->isClippingEnabled(), kite::ui::ScrollView::create()->isClippingEnabled())
        << "a scroll view's clipping is not the file's";
    EXPECT_EQ(drag->getInnerContainerSize(), Size(300, 20));
    // The fraction of 2.6 is cut off to give 2; rounding would give 3.
    EXPECT_EQ(drag->getDirection(), 2);

    auto* label = dynamic_cast<kite::ui::Text*>(root->getChildren().at(2));
    ASSERT_NE(label, nullptr);
    // The label has no name key, and its text is null rather than absent: the name falls back to a
    // fixed word and the text to an empty string.
    EXPECT_EQ(label->getName(), "default");
    EXPECT_EQ(label->getString(), "");
    auto* field = dynamic_cast<kite::ui::TextField*>(root->getChildren().at(3));
    ASSERT_NE(field, nullptr);
    // Here the text key is absent altogether, with the same result as null.
    EXPECT_EQ(field->getString(), "");
}

TEST_F(StudioLegacyUiFileTest, TheTextsAndViewsFixtureGivesItsTree)
{
    Widget* root = studio::GUIReader::getInstance()->widgetFromJsonFile(
        kite::test::writeLegacyTextsAndViews(pictures));
    ASSERT_NE(root, nullptr);
    // The whole dump is compared as one string, so a change to any printed default fails here,
    // even for a key the fixture never sets. For example, the three cells have no position in the
    // file and must print at 0,0.
    EXPECT_EQ(kite::test::dumpWidgetTree(root), kLegacyTextsAndViewsDump);
}

TEST_F(StudioLegacyUiFileTest, ImagesAreFilesOrMergedFrames)
{
    // The cached frame has the same name as the picture file but is 6 wide instead of 10. The
    // width of the image shown therefore tells which of the two was used.
    kite::Texture2D* texture = solidTexture("sheet.png", 6, 6);
    kite::SpriteFrameCache::getInstance()->addSpriteFrame(
        kite::SpriteFrame::createWithTexture(texture, kite::Rect(0, 0, 6, 6)), "n.png");

    auto* file = dynamic_cast<kite::ui::Button*>(
        loadOne(uiPanel("\"normal\":\"n.png\",\"useMergedTexture\":false", "", "Button")));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(imageWidth(file->getRendererNormal()), 10) << "the file beside the UI file";
    auto* merged = dynamic_cast<kite::ui::Button*>(
        loadOne(uiPanel("\"normal\":\"n.png\",\"useMergedTexture\":true", "", "Button")));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(imageWidth(merged->getRendererNormal()), 6) << "the frame of that name";
    // The flag, not the first image, says what the others are.
    auto* firstUnset = dynamic_cast<kite::ui::Button*>(loadOne(
        uiPanel("\"normal\":\"\",\"pressed\":\"n.png\",\"useMergedTexture\":true", "", "Button")));
    ASSERT_NE(firstUnset, nullptr);
    EXPECT_EQ(imageWidth(firstUnset->getRendererClicked()), 6) << "the frame, not the file";

    auto* box = dynamic_cast<kite::ui::CheckBox*>(
        loadOne(uiPanel("\"backGroundBox\":\"n.png\"", "", "CheckBox")));
    ASSERT_NE(box, nullptr);
    // Only backGroundBox is given, so the selected background must stay without an image.
    EXPECT_EQ(imageWidth(box->getBackGroundSelectedRenderer()), 0);
}

TEST_F(StudioLegacyUiFileTest, AtlasCellsAreInDesignPixels)
{
    // The factor has to be set before the atlas is loaded. The text has two characters, so the
    // expected size is 2 x 16 = 32 wide and 64 / 2 = 32 high.
    setContentScaleFactor(2.0f);
    auto* atlas = dynamic_cast<kite::ui::TextAtlas*>(
        loadOne(uiPanel("\"stringValue\":\"00\",\"charMapFile\":\"cells.png\",\"itemWidth\":32,"
                        "\"itemHeight\":64,\"startCharMap\":\"0\"",
                        "", "LabelAtlas")));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getString(), "00");
    // Cells of 32 x 64 pixels of the image are 16 x 32 points at that scale.
    EXPECT_EQ(atlas->getVirtualRendererSize(), kite::Size(32, 32));
}

TEST_F(StudioLegacyUiFileTest, TheVersionChoosesTheReader)
{
    const std::string drag = uiPanel("\"name\":\"drag\"", "", "DragPanel");
    struct Row
    {
        const char* version;
        bool legacy;
    };
    const Row rows[] = {
        {"", true}, {"\"version\":\"0.2.4.9\",", true}, {"\"version\":\"0.2.5.0\",", false}};
    for (const Row& row : rows)
    {
        // Only the early editor knows the drag panel.
        Widget* root = load("versioned.json", legacyFile(drag, row.version));
        ASSERT_NE(root, nullptr) << row.version;
        // The root loads in all three cases. With the later reader only the drag panel is absent,
        // so a class it does not know costs that widget and not the file.
        EXPECT_EQ(kite::ui::Helper::seekWidgetByName(root, "drag") != nullptr, row.legacy)
            << row.version;
    }

    // The JSON file is written along with its binary twin, which is the early.csb loaded below.
    kite::test::writeUiFileAndTwin(pictures, "early.json",
                                   legacyFile(drag, "\"version\":\"0.2.4.9\","));
    // The capture has to be in place before the load, or the message would be missed. An early
    // version in binary form gives null, and the log names the version that was refused.
    kite::test::LogCapture log;
    EXPECT_EQ(studio::GUIReader::getInstance()->widgetFromBinaryFile("early.csb"), nullptr);
    EXPECT_TRUE(log.contains("0.2.4.9"));
}

} // namespace
