/*
 * Checks the text field reader along its three input paths: JSON documents, their binary form, and
 * editor elements turned into a flatbuffers table and then applied to a widget. The helpers in the
 * fixture wrap a short option string or attribute list, hand it to the shared reader and give back
 * the widget or table to inspect. The same keys are sent through both the JSON and the binary path
 * because the two follow different rules for missing or disabled values. Tests that ask whether a
 * value survives preset the field first and pass it in.
 */
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/TextFieldReader.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/TextField.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;
using kite::Size;
using kite::test::labelTexts;
using kite::ui::TextField;

namespace {

// Adds the reader under test and shorthands for text field input to the fixture, which supplies
// read, options, fromXml, element and the built buffer.
class StudioTextFieldReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        reader = TextFieldReader::getInstance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // reader without checking it.
        ASSERT_NE(reader, nullptr);
    }

    // Takes the members without their outer braces, which are added here. Pass a field to see what
    // reading leaves untouched; calls without one still dereference the result, so they rely on
    // read to supply a field.
    TextField* json(const std::string& options, bool binary, TextField* field = nullptr)
    {
        return read<TextField>(*reader, "{" + options + "}", binary, field);
    }
    std::string fieldElement(const std::string& attributes, const std::string& children = "")
    {
        return element("TextFieldObjectData", attributes, children);
    }

    // Borrowed from getInstance; the fixture does not release it.
    TextFieldReader* reader = nullptr;
};

TEST_F(StudioTextFieldReaderTest, RegisteredUnderItsName)
{
    // Comparing pointers shows that the factory hands out the shared instance rather than a second
    // reader.
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("TextFieldReader"), reader);
    GUIReader::getInstance();
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(TextField::create()),
              "TextFieldReader");
    // The cast gives null both for a missing widget and for one of another type, so one check
    // covers both.
    EXPECT_NE(
        dynamic_cast<TextField*>(WidgetPropertiesReader::createWidgetByClassName("TextField")),
        nullptr);
}

TEST_F(StudioTextFieldReaderTest, JsonKeys)
{
    // The width has nothing to do with text, so the values checked below are the ones used when
    // their keys are absent.
    TextField* defaults = json("\"width\":10", false);
    EXPECT_EQ(defaults->getString(), "Text Tield");
    EXPECT_EQ(defaults->getFontSize(), 20);
    EXPECT_FALSE(defaults->isMaxLengthEnabled());
    EXPECT_FALSE(defaults->isPasswordEnabled());

    // Without the key the placeholder stays; a null one takes the file's default.
    TextField* kept = TextField::create();
    // The preset differs from the default placeholder, so a reader that wrote the default for a
    // missing key would be noticed.
    kept->setPlaceHolder("mine");
    EXPECT_EQ(json("\"text\":\"a\"", false, kept)->getPlaceHolder(), "mine");
    EXPECT_EQ(json("\"placeHolder\":null", false)->getPlaceHolder(), "input words here");

    // A limit is read only when enabled, and then defaults to 10; a password style to "*".
    TextField* unlimited = TextField::create();
    unlimited->setMaxLength(3);
    json("\"maxLengthEnable\":false,\"maxLength\":7", false, unlimited);
    // The preset 3 has to win over the file's 7, because the enable key is present but false.
    EXPECT_EQ(unlimited->getMaxLength(), 3);
    TextField* limited = json("\"maxLengthEnable\":true,\"passwordEnable\":true", false);
    EXPECT_TRUE(limited->isMaxLengthEnabled());
    EXPECT_EQ(limited->getMaxLength(), 10);
    EXPECT_TRUE(limited->isPasswordEnabled());
    EXPECT_EQ(limited->getPasswordStyleText(), "*");

    // JSON needs both touch sides.
    TextField* touched = TextField::create();
    // With the width alone the result is still 5 x 6, not 80 x 6: a single side changes neither
    // dimension.
    touched->setTouchSize(Size(5, 6));
    EXPECT_EQ(json("\"touchSizeWidth\":80", false, touched)->getTouchSize(), Size(5, 6));
    EXPECT_EQ(json("\"touchSizeWidth\":80,\"touchSizeHeight\":9", false)->getTouchSize(),
              Size(80, 9));
}

TEST_F(StudioTextFieldReaderTest, BinaryKeysActAtOnce)
{
    TextField* touched = TextField::create();
    touched->setTouchSize(Size(5, 6));
    // The same lone width that JSON ignores takes effect here, and the height keeps its preset 6.
    EXPECT_EQ(json("\"touchSizeWidth\":80", true, touched)->getTouchSize(), Size(80, 6));

    // A limit and a style are set whether or not they are enabled.
    TextField* field = json("\"maxLength\":5,\"passwordStyleText\":\"#\",\"placeHolder\":\"p\","
                            "\"text\":\"t\",\"fontSize\":13,\"fontName\":\"Serif\"",
                            true);
    // The limit is stored as 5 while the flag stays off, so a later enable would find 5 in place.
    EXPECT_FALSE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 5);
    EXPECT_FALSE(field->isPasswordEnabled());
    EXPECT_EQ(field->getPasswordStyleText(), "#");
    EXPECT_EQ(field->getPlaceHolder(), "p");
    EXPECT_EQ(field->getString(), "t");
    EXPECT_EQ(field->getFontSize(), 13);
    EXPECT_EQ(field->getFontName(), "Serif");

    TextField* enabled =
        json("\"maxLengthEnable\":true,\"passwordEnable\":true,\"touchSizeHeight\":4", true);
    EXPECT_TRUE(enabled->isMaxLengthEnabled());
    EXPECT_TRUE(enabled->isPasswordEnabled());
    EXPECT_EQ(enabled->getTouchSize().height, 4);
}

TEST_F(StudioTextFieldReaderTest, EditorElementsBecomeOptions)
{
    // A flatbuffers table is a view into its buffer, so plain is read completely before the next
    // element is converted.
    const auto* plain = options<flatbuffers::TextFieldOptions>(*reader, fieldElement(""));
    EXPECT_EQ(plain->placeHolder()->str(), "Text Field");
    EXPECT_EQ(plain->maxLength(), 10);
    EXPECT_EQ(plain->fontSize(), 20);
    EXPECT_EQ(plain->passwordStyleText()->str(), "*");
    EXPECT_FALSE(plain->maxLengthEnabled());
    EXPECT_TRUE(built.passesCheckOf(*reader));

    struct Row
    {
        const char* attributes;
        bool maxLengthEnabled;
        bool passwordEnabled;
        bool customSize;
    };
    // The spelling has to be exactly "True". In the second row "true", "1" and "TRUE" all count as
    // false.
    const Row rows[] = {
        {"MaxLengthEnable=\"True\" PasswordEnable=\"True\" IsCustomSize=\"True\"", true, true,
         true},
        {"MaxLengthEnable=\"true\" PasswordEnable=\"1\" IsCustomSize=\"TRUE\"", false, false,
         false},
    };
    for (const Row& row : rows)
    {
        // The local variable hides the fixture's options method inside its own initializer, so the
        // call needs this->.
        const auto* options =
            this->options<flatbuffers::TextFieldOptions>(*reader, fieldElement(row.attributes));
        EXPECT_EQ(options->maxLengthEnabled(), row.maxLengthEnabled) << row.attributes;
        EXPECT_EQ(options->passwordEnabled(), row.passwordEnabled) << row.attributes;
        EXPECT_EQ(options->isCustomSize(), row.customSize) << row.attributes;
    }

    // Goes the whole way from element to table to widget, so a value lost in either step shows up
    // here.
    TextField* made = fromXml<TextField>(
        *reader, fieldElement("PlaceHolderText=\"name\" LabelText=\"Ann\" FontSize=\"14\" "
                              "FontName=\"Serif\" MaxLengthEnable=\"True\" MaxLengthText=\"4\" "
                              "PasswordEnable=\"True\" PasswordStyleText=\"?\"",
                              "<Size X=\"90\" Y=\"30\"/>"));
    EXPECT_EQ(made->getPlaceHolder(), "name");
    EXPECT_EQ(made->getFontSize(), 14);
    EXPECT_EQ(made->getFontName(), "Serif");
    EXPECT_TRUE(made->isMaxLengthEnabled());
    EXPECT_EQ(made->getMaxLength(), 4);
    EXPECT_TRUE(made->isPasswordEnabled());
    EXPECT_EQ(made->getPasswordStyleText(), "?");
}

TEST_F(StudioTextFieldReaderTest, ApplyingGivesTheOptionsSizeWhateverTheCustomSizeFlag)
{
    // Both flag values must give the same 90 x 30 field, so the flag in the table does not decide
    // the size.
    for (const char* custom : {"False", "True"})
    {
        TextField* field =
            fromXml<TextField>(*reader, fieldElement(std::string("IsCustomSize=\"") + custom + "\"",
                                                     "<Size X=\"90\" Y=\"30\"/>"));
        EXPECT_FALSE(field->isIgnoreContentAdaptWithSize()) << custom;
        EXPECT_EQ(field->getContentSize(), Size(90, 30)) << custom;
        EXPECT_TRUE(labelTexts(field).empty()) << custom;
    }

    // The missing file shows up as one label in the field, and the font name from the element is
    // applied all the same.
    TextField* missing = fromXml<TextField>(
        *reader, fieldElement("FontName=\"Serif\"", "<FontResource Path=\"gone.ttf\"/>"));
    EXPECT_EQ(labelTexts(missing), std::vector<std::string>{"gone.ttf missed"});
    EXPECT_EQ(missing->getFontName(), "Serif");
}

TEST_F(StudioTextFieldReaderTest, OptionsForAnotherWidgetAreRefused)
{
    kite::ui::Widget* other = kite::ui::Widget::create();
    // The fixture's buffer holds the table for both calls below, one with a widget of the wrong
    // type and one with null.
    built.build(*reader, fieldElement("LabelText=\"x\""));
    reader->setPropsWithFlatBuffers(other, built.table());
    reader->setPropsWithFlatBuffers(nullptr, built.table());
    for (bool binary : {false, true})
        read<kite::ui::Widget>(*reader, "{\"text\":\"x\"}", binary, other);
    // Reaching this line already shows that the four calls returned; the empty child list shows
    // that no text or marker was added.
    EXPECT_TRUE(other->getChildren().empty());
}

} // namespace
