/*
 * Checks how a button gets its images, title, size and state from three sources: JSON options,
 * their binary form and editor elements. The helpers json and xml build a finished button, while
 * xmlOptions stops at the options table, so a wrong result can be traced to the writing step or to
 * the applying step. Tables of cases pin down what happens to absent, null and out-of-range
 * values, where the forms do not agree with each other. Images and fonts that cannot be found are
 * recognised by the labels left on the button.
 */
#include "kite/editor-support/studio/ButtonReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Button.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace studio;
using kite::Color3B;
using kite::Rect;
using kite::Size;
using kite::test::jsonImage;
using kite::test::labelTexts;
using kite::test::xmlImage;
using kite::ui::Button;

namespace {

namespace px = kite::test::plistxml;

// Sets up the reader and a small set of files whose sizes and contents are chosen so that the
// tests can tell them apart.
class StudioButtonReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        reader = ButtonReader::getInstance();
        ASSERT_NE(reader, nullptr);
        // The two pictures share a colour and differ in size, so a width of 8 or 6 tells which one
        // a renderer holds.
        pictures.writeSolidPng("up.png", 8, 8, kite::test::kOpaqueRed);
        pictures.writeSolidPng("down.png", 6, 6, kite::test::kOpaqueRed);
        // A sheet with no frames: the file is there, but looking up a frame in it must fail. The
        // case of the absent frame depends on this.
        pictures.writeText("whole.plist", px::sheet(2, px::dict({}), "up.png"));
        // The contents are plain text, so the tests that use this file can only concern its being
        // found and its name being taken over.
        pictures.writeText("font.ttf", "not really a font");
    }

    // The text is placed after a first key and a comma, so it must hold at least one key. With a
    // button given, the options are applied on top of that button's present state, which the
    // default cases rely on.
    Button* json(const std::string& options, bool binary, Button* button = nullptr)
    {
        return read<Button>(*reader, "{\"ignoreSize\":false," + options + "}", binary, button);
    }
    Button* xml(const std::string& attributes, const std::string& children = "")
    {
        return fromXml<Button>(*reader, element("ButtonObjectData", attributes, children));
    }
    // Gives the table as written, before any button exists. Conversions such as clamping and the
    // reading of booleans can be seen here by themselves.
    const flatbuffers::ButtonOptions* xmlOptions(const std::string& attributes,
                                                 const std::string& children = "")
    {
        return options<flatbuffers::ButtonOptions>(
            *reader, element("ButtonObjectData", attributes, children));
    }

    // Set in SetUp, which fails the test at once if the reader is null, so the helpers may
    // dereference it.
    ButtonReader* reader = nullptr;
};

TEST_F(StudioButtonReaderTest, RegisteredUnderItsName)
{
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("ButtonReader"), reader);
}

// The same text is read directly and through the binary form. Each key has a value that differs
// from the default, so a key that was skipped would be noticed.
TEST_F(StudioButtonReaderTest, BothFormsReadTheSameButtonKeys)
{
    const std::string options =
        jsonImage("normalData", "up.png") + "," + jsonImage("pressedData", "down.png")
        + ",\"scale9Enable\":true,\"capInsetsX\":1,\"capInsetsY\":2,\"capInsetsWidth\":3,"
          "\"capInsetsHeight\":4,\"scale9Width\":30,\"scale9Height\":20,\"text\":\"Go\","
          "\"textColorR\":10,\"textColorG\":20,\"textColorB\":30,\"fontSize\":18,"
          "\"fontName\":\"Serif\"";
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        Button* button = json(options, binary);
        EXPECT_TRUE(button->isScale9Enabled());
        EXPECT_EQ(button->getNormalImageSize(), Size(8, 8));
        EXPECT_EQ(kite::test::imageWidth(button->getRendererClicked()), 6.0f);
        // No disabled image is named, so its width stays 0. The 6 above belongs to the pressed
        // picture, which shows that the two renderers were not mixed up.
        EXPECT_EQ(kite::test::imageWidth(button->getRendererDisabled()), 0.0f);
        EXPECT_EQ(button->getCapInsetsNormalRenderer(), Rect(1, 2, 3, 4));
        EXPECT_EQ(button->getContentSize(), Size(30, 20));
        EXPECT_EQ(button->getTitleText(), "Go");
        EXPECT_EQ(button->getTitleColor(), Color3B(10, 20, 30));
        EXPECT_EQ(button->getTitleFontSize(), 18.0f);
        EXPECT_EQ(button->getTitleFontName(), "Serif");
    }
}

// What each form does when keys are absent, null or out of range: the forms differ on purpose.
TEST_F(StudioButtonReaderTest, AbsentKeysTakeEachFormsOwnDefaults)
{
    // The check is a function because each case looks at other properties of the button.
    struct Case
    {
        const char* what;
        bool binary;
        std::string options;
        std::function<void(Button*)> check;
    };
    // JSON writes its defaults over the button for absent font and colour keys but leaves the
    // title alone for a null text. The binary form keeps the button's font name, yet resets its
    // colour to white. Colours keep only their low byte, so 300 becomes 300 - 256 = 44.
    // Nine-slicing without size keys gives a binary button the size (0, 0), even with width and
    // height present.
    const Case cases[] = {
        {"json without font keys", false, "\"text\":\"a\"",
         [](Button* b) {
             // The button starts with the font "Mono" and the colour (1, 2, 3), so these values
             // show that absent keys overwrite them.
             EXPECT_EQ(b->getTitleFontSize(), 14.0f);
             EXPECT_EQ(b->getTitleFontName(), "");
             EXPECT_EQ(b->getTitleColor(), Color3B(255, 255, 255));
         }},
        // Measuring the title at that size must hold too (the size the label renders saturates).
        {"json font size beyond the int range", false, "\"text\":\"a\",\"fontSize\":99999999999",
         [](Button* b) {
             // 99999999999 is held at the largest int, 2147483647. As a float both sides round to
             // 2147483648, so the comparison is exact.
             EXPECT_EQ(b->getTitleFontSize(), 2147483647.0f);
             EXPECT_GE(b->getTitleRenderer()->getContentSize().width, 0.0f);
         }},
        {"json colour by its low byte", false, "\"textColorR\":300",
         [](Button* b) { EXPECT_EQ(b->getTitleColor(), Color3B(44, 255, 255)); }},
        {"json null text", false, "\"text\":null",
         [](Button* b) { EXPECT_EQ(b->getTitleText(), "kept"); }},
        {"json nine-slice with one size key", false,
         "\"width\":30,\"height\":20,\"scale9Enable\":true,\"scale9Width\":50",
         [](Button* b) {
             // Both nine-slice size keys are needed. With scale9Width alone its 50 is ignored and
             // the plain width and height stand.
             EXPECT_EQ(b->getContentSize(), Size(30, 20));
             EXPECT_EQ(b->getCapInsetsNormalRenderer(), Rect(0, 0, 0, 0));
         }},
        {"binary nine-slice without size keys", true,
         "\"width\":30,\"height\":20,\"scale9Enable\":true",
         [](Button* b) { EXPECT_EQ(b->getContentSize(), Size(0, 0)); }},
        {"binary without colour keys", true, "\"text\":\"a\"",
         [](Button* b) { EXPECT_EQ(b->getTitleColor(), Color3B(255, 255, 255)); }},
        {"binary without font keys keeps the button's", true, "\"text\":\"a\"",
         [](Button* b) { EXPECT_EQ(b->getTitleFontName(), "Mono"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new button for each case, filled with values that are not defaults. Only then can a
        // property that was reset be told from one that was left alone.
        Button* button = Button::create();
        button->setTitleText("kept");
        button->setTitleColor(Color3B(1, 2, 3));
        button->setTitleFontName("Mono");
        c.check(json(c.options, c.binary, button));
    }
}

// Looks at the written table only. No button is made here, so images such as star.png need not
// exist.
TEST_F(StudioButtonReaderTest, EditorElementsBecomeOptions)
{
    const std::string size = "<Size X=\"40\" Y=\"30\"/>";
    const auto* plain = xmlOptions("", size);
    EXPECT_EQ(plain->scale9Size()->width(), 0.0f) << "a size counts only when nine-sliced";
    EXPECT_TRUE(plain->displayState());
    // With no attributes at all, the writer fills in a size of 14, opaque white text and a shown
    // state.
    EXPECT_EQ(plain->fontSize(), 14);
    EXPECT_EQ(plain->textColor()->r(), 255);
    EXPECT_EQ(plain->textColor()->a(), 255);

    const auto* sliced =
        xmlOptions("Scale9Enable=\"True\" Scale9OriginX=\"1\" Scale9Height=\"4\" ButtonText=\"Go\" "
                   "FontSize=\"99999999999\" FontName=\"Serif\" DisplayState=\"true\"",
                   size + "<TextColor R=\"300\" G=\"2\" B=\"3\"/>");
    // The nine-slice size comes from the Size element, which the plain case above ignored.
    // Scale9OriginX and Scale9Height go to the cap insets instead.
    EXPECT_EQ(sliced->scale9Size()->width(), 40.0f);
    EXPECT_EQ(sliced->capInsets()->x(), 1.0f);
    EXPECT_EQ(sliced->capInsets()->height(), 4.0f);
    EXPECT_EQ(sliced->text()->str(), "Go");
    EXPECT_EQ(sliced->fontSize(), 2147483647) << "held at the int range";
    EXPECT_EQ(sliced->fontName()->str(), "Serif");
    // Absent means shown, as the plain case has it, but a present value with another spelling
    // counts as false.
    EXPECT_FALSE(sliced->displayState()) << "only \"True\" is true";
    EXPECT_EQ(sliced->textColor()->r(), 44);

    const auto* images =
        xmlOptions("", xmlImage("NormalFileData", "star.png", "MarkedSubImage", "sheet.plist")
                           + xmlImage("FontResource", "f.fnt", "MarkedSubImage", "fonts.plist"));
    // MarkedSubImage is stored as type 1, for the font as much as for the picture. Only the list
    // of sheets treats them differently.
    EXPECT_EQ(images->normalData()->resourceType(), 1);
    EXPECT_EQ(images->normalData()->plistFile()->str(), "sheet.plist");
    EXPECT_EQ(images->fontResource()->resourceType(), 1);
    EXPECT_EQ(listedSheets(), std::vector<std::string>{"sheet.plist"}) << "a font is no sheet";
}

// Applying options sets the images that can be found and marks the ones named but missing.
TEST_F(StudioButtonReaderTest, AppliedImagesAreSetOrMarkedMissing)
{
    struct Case
    {
        const char* what;
        std::string children;
        std::vector<std::string> labels;
    };
    // The label carries the file's path for a plain file. For a frame out of a sheet the text
    // before " missed" is empty. An empty path counts as no image and leaves no label.
    const Case cases[] = {
        {"an empty pressed path", xmlImage("PressedFileData", ""), {}},
        {"a missing file", xmlImage("PressedFileData", "gone.png"), {"gone.png missed"}},
        {"a frame missing from the cache",
         xmlImage("DisabledFileData", "star.png", "MarkedSubImage", "whole.plist"),
         {" missed"}},
        {"a missing font", xmlImage("FontResource", "nofont.ttf"), {"nofont.ttf missed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Button* button = xml("", xmlImage("NormalFileData", "up.png") + c.children);
        ASSERT_NE(button, nullptr);
        // The normal image is present in each case and must survive the failure of another one.
        EXPECT_EQ(button->getNormalImageSize(), Size(8, 8));
        EXPECT_EQ(kite::test::imageWidth(button->getRendererClicked()), 0.0f);
        EXPECT_EQ(labelTexts(button), c.labels);
    }
    // Both a font name and a font file are given, which shows which of them wins when a button has
    // both.
    Button* withFont = xml("FontName=\"Serif\"", xmlImage("FontResource", "font.ttf"));
    EXPECT_EQ(withFont->getTitleFontName(), "font.ttf") << "a font file replaces the name";
    EXPECT_TRUE(labelTexts(withFont).empty());
}

// The picture is 8 x 8, so a size of 30 x 20 can only come from the Size element. It applies with
// and without nine-slicing, though the options table stores it as a nine-slice size only when
// slicing is on.
TEST_F(StudioButtonReaderTest, AppliedSizeFollowsNineSlicing)
{
    const std::string children = xmlImage("NormalFileData", "up.png") + "<Size X=\"30\" Y=\"20\"/>";
    Button* plain = xml("", children);
    EXPECT_EQ(plain->getContentSize(), Size(30, 20));
    EXPECT_TRUE(plain->isBright());
    EXPECT_TRUE(plain->isEnabled());

    Button* sliced = xml("Scale9Enable=\"True\" Scale9OriginX=\"2\" Scale9Width=\"3\" "
                         "DisplayState=\"False\"",
                         children);
    EXPECT_TRUE(sliced->isScale9Enabled());
    EXPECT_FALSE(sliced->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(sliced->getContentSize(), Size(30, 20));
    // Only two of the four cap values are given, and the other two are read as 0.
    EXPECT_EQ(sliced->getCapInsetsNormalRenderer(), Rect(2, 0, 3, 0));
    // One attribute drives two properties: DisplayState="False" both dims the button and stops it
    // from taking input.
    EXPECT_FALSE(sliced->isBright());
    EXPECT_FALSE(sliced->isEnabled());
}

} // namespace
