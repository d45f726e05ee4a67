/*
 * Feeds small JSON, binary and editor XML inputs to the studio check box reader and checks the
 * widget or the options table that results. Setup writes two solid pictures of different widths, 8
 * and 4, so the width measured on a renderer tells which picture it loaded, and 0 tells that it
 * loaded none. The JSON and binary tests take one text and read it in both forms. The XML tests
 * can stop at the serialized options or go on to the finished widget, which shows at which stage a
 * value changes.
 */
#include "kite/editor-support/studio/CheckBoxReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/CheckBox.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;
using kite::test::imageWidth;
using kite::test::jsonImage;
using kite::test::labelTexts;
using kite::test::xmlImage;
using kite::ui::CheckBox;

namespace {

// A check box that counts the tags it is given.
class TagCountingCheckBox : public CheckBox
{
public:
    // The box is handed to the autorelease pool after init, so the caller owns no reference and
    // must retain it to keep it past the pool's next clearing.
    static TagCountingCheckBox* create()
    {
        auto* box = new TagCountingCheckBox();
        box->init();
        box->autorelease();
        return box;
    }
    // Counts first and then forwards, so the widget still stores the tag and both the count and
    // the value can be checked.
    void setTag(int tag) override
    {
        ++tagsSet;
        CheckBox::setTag(tag);
    }

    int tagsSet = 0;
};

class StudioCheckBoxReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        reader = CheckBoxReader::getInstance();
        ASSERT_NE(reader, nullptr);
        // The sizes must stay different, since the tests tell the two pictures apart by width
        // alone.
        pictures.writeSolidPng("box.png", 8, 8, 0x808080FFu);
        pictures.writeSolidPng("cross.png", 4, 4, 0x00FF00FFu);
    }

    CheckBox* xml(const std::string& attributes, const std::string& children = "")
    {
        return fromXml<CheckBox>(*reader, element("CheckBoxObjectData", attributes, children));
    }
    // Stops at the options table, before a widget exists, so fields such as resource types can be
    // read as stored.
    const flatbuffers::CheckBoxOptions* xmlOptions(const std::string& attributes,
                                                   const std::string& children = "")
    {
        return options<flatbuffers::CheckBoxOptions>(
            *reader, element("CheckBoxObjectData", attributes, children));
    }

    CheckBoxReader* reader = nullptr;
};

TEST_F(StudioCheckBoxReaderTest, RegisteredUnderItsName)
{
    // Compares pointers: the factory has to hand out the shared reader that getInstance returns,
    // not a second object.
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("CheckBoxReader"), reader);
}

TEST_F(StudioCheckBoxReaderTest, BothFormsLoadTheNamedImagesOnly)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        CheckBox* box =
            read<CheckBox>(*reader, "{" + jsonImage("backGroundBoxData", "box.png") + "}", binary);
        // One image is named, so one renderer measures 8 and the other four stay at 0; an image
        // put in the wrong slot would show up as a width there.
        EXPECT_EQ(imageWidth(box->getBackGroundRenderer()), 8.0f);
        EXPECT_EQ(imageWidth(box->getBackGroundSelectedRenderer()), 0.0f);
        EXPECT_EQ(imageWidth(box->getFrontCrossRenderer()), 0.0f);
        EXPECT_EQ(imageWidth(box->getBackGroundDisabledRenderer()), 0.0f);
        EXPECT_EQ(imageWidth(box->getFrontCrossDisabledRenderer()), 0.0f);

        // The box is selected beforehand and passed in as the target. The record holds nothing but
        // a tag, so a reader that wrote a default selection would turn it off.
        CheckBox* selected = CheckBox::create();
        selected->setSelected(true);
        EXPECT_TRUE(read<CheckBox>(*reader, "{\"tag\":3}", binary, selected)->isSelected())
            << "UI files carry no selected state";
    }
    // Applying the common keys twice would still leave the tag at 7, so the final value can't
    // reveal it; the count would then be 2.
    TagCountingCheckBox* counted = TagCountingCheckBox::create();
    read<CheckBox>(*reader, "{\"tag\":7," + jsonImage("frontCrossData", "cross.png") + "}", true,
                   counted);
    EXPECT_EQ(counted->tagsSet, 1) << "binary applies the common keys once";
    EXPECT_EQ(counted->getTag(), 7);
    EXPECT_EQ(imageWidth(counted->getFrontCrossRenderer()), 4.0f);
}

TEST_F(StudioCheckBoxReaderTest, EditorStatesAndImages)
{
    struct Case
    {
        const char* attributes;
        bool selected;
        bool display;
    };
    // With no attributes the box is unselected and displayed. The match on "True" is exact, so
    // "true" in lower case leaves it unselected.
    const Case cases[] = {
        {"", false, true},
        {"CheckedState=\"True\"", true, true},
        {"CheckedState=\"true\"", false, true},
        {"DisplayState=\"False\" CheckedState=\"False\"", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The stored option and the finished widget are both checked, so a failure shows whether
        // writing the table or applying it went wrong.
        EXPECT_EQ(xmlOptions(c.attributes)->selectedState(), c.selected);
        CheckBox* box = xml(c.attributes);
        EXPECT_EQ(box->isSelected(), c.selected);
        // One display flag drives two widget states: "False" makes the box neither bright nor
        // enabled.
        EXPECT_EQ(box->isBright(), c.display);
        EXPECT_EQ(box->isEnabled(), c.display);
    }

    // The first image has type "Default" and an empty path, which is stored as type 0 with the
    // path still empty. The second is a sub-image of a sheet, stored as type 1 with its plist.
    const auto* images = xmlOptions(
        "", xmlImage("DisableBackFileData", "", "Default")
                + xmlImage("NodeNormalFileData", "tick.png", "MarkedSubImage", "sheet.plist"));
    EXPECT_EQ(images->backGroundBoxDisabledData()->resourceType(), 0);
    EXPECT_EQ(images->backGroundBoxDisabledData()->path()->str(), "");
    EXPECT_EQ(images->frontCrossData()->resourceType(), 1);
    EXPECT_EQ(images->frontCrossData()->plistFile()->str(), "sheet.plist");
    // A sheet is listed for the image that uses one; the default image adds no entry.
    EXPECT_EQ(listedSheets(), std::vector<std::string>{"sheet.plist"});
}

// Images the editor leaves unset (empty paths) draw no marker over the box.
TEST_F(StudioCheckBoxReaderTest, OnlyNamedMissingImagesAreMarked)
{
    // Two images exist, one is given with an empty path and the others are left out, yet no label
    // may appear.
    CheckBox* normalOnly =
        xml("CheckedState=\"True\"", xmlImage("NormalBackFileData", "box.png")
                                         + xmlImage("NodeNormalFileData", "cross.png")
                                         + xmlImage("DisableBackFileData", "", "Default"));
    EXPECT_TRUE(labelTexts(normalOnly).empty());
    EXPECT_EQ(imageWidth(normalOnly->getBackGroundRenderer()), 8.0f);
    EXPECT_EQ(imageWidth(normalOnly->getFrontCrossRenderer()), 4.0f);

    CheckBox* missing = xml("", xmlImage("PressedBackFileData", "gone.png")
                                    + xmlImage("NodeDisableFileData", "lost.png"));
    // Each named but absent file gives a label made of its path and " missed", here with the
    // pressed background before the disabled cross.
    EXPECT_EQ(labelTexts(missing),
              (std::vector<std::string>{"gone.png missed", "lost.png missed"}));
}

} // namespace
