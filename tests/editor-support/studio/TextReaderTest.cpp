/*
 * Checks how the text reader fills a text widget from JSON, from its binary form and from a
 * flatbuffers table made out of an editor element. The first two go through the json helper,
 * elements go through xmlOptions or xml, and tables that no element would produce are assembled
 * directly with a flatbuffers builder. Loops over a binary flag run the same expectations on both
 * key-value forms, and separate checks cover the places where these differ. The folder used to
 * find fonts is state on the GUIReader singleton, so it is reset after each test.
 */
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/TextReader.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Text.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"
#include "tests/editor-support/studio/OptionsBuffer.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace studio;
using kite::Size;
using kite::TextHAlignment;
using kite::TextVAlignment;
using kite::test::labelTexts;
using kite::test::OptionsBuffer;
using kite::ui::Text;

namespace {

// Keeps the shared reader and the helpers for the input forms; widgets and the element buffer come
// from the base fixture.
class StudioTextReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        reader = TextReader::getInstance();
        ASSERT_NE(reader, nullptr);
    }
    void TearDown() override
    {
        // The path lives in a singleton that outlasts the test. Left set, the folder from the font
        // test would change how later tests look up font names.
        GUIReader::getInstance()->setFilePath("");
        ImageWidgetFixture::TearDown();
    }

    // Adds the outer braces, so callers pass bare members. A given text is read into, which lets a
    // test see what stays unchanged.
    Text* json(const std::string& options, bool binary, Text* text = nullptr)
    {
        return read<Text>(*reader, "{" + options + "}", binary, text);
    }
    // Stops at the table, so defaults and conversions can be checked before a widget is involved.
    // The result points into a buffer, so read it before converting another element.
    const flatbuffers::TextOptions* xmlOptions(const std::string& attributes,
                                               const std::string& children = "")
    {
        return options<flatbuffers::TextOptions>(*reader,
                                                 element("TextObjectData", attributes, children));
    }
    // Takes the same element on to a finished widget.
    Text* xml(const std::string& attributes, const std::string& children = "")
    {
        return fromXml<Text>(*reader, element("TextObjectData", attributes, children));
    }

    // A text options table with the given area, custom-size flag, common size and font resource.
    static OptionsBuffer table(int areaWidth, int areaHeight, bool customSize = false,
                               Size size = Size(0, 0), const std::string& fontPath = "")
    {
        // Flatbuffers does not allow a string or table to be started while another table is open,
        // so the common options, font and strings are all written before the text options that
        // refer to them.
        flatbuffers::FlatBufferBuilder builder;
        WidgetOptionValues common;
        common.size = size;
        const auto widgetOptions = common.write(builder);
        ImageResource font;
        font.path = fontPath;
        const auto fontData = font.build(builder);
        const auto fontName = builder.CreateString("Serif");
        const auto text = builder.CreateString("Hi");
        // Arguments are positional. The fixed 1 and 2 are the alignments, which ApplyingOptions
        // expects back as CENTER and BOTTOM.
        const auto options =
            flatbuffers::CreateTextOptions(builder, widgetOptions, fontData, fontName, 12, text,
                                           areaWidth, areaHeight, 1, 2, false, customSize);
        // The offset is rewrapped as one to a generic table, the type the helper takes. The
        // returned buffer does not need the local builder any more.
        return kite::test::finishOptions(builder,
                                         flatbuffers::Offset<flatbuffers::Table>(options.o));
    }

    TextReader* reader = nullptr;
};

TEST_F(StudioTextReaderTest, RegisteredUnderItsNameAndForTheEarlyClassNames)
{
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("TextReader"), reader);
    GUIReader::getInstance();
    // Three class names lead to one reader, so files that say Label or TextArea are read as texts
    // too.
    for (const char* name : {"Text", "Label", "TextArea"})
        EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(name), "TextReader") << name;
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(Text::create()), "TextReader");
}

TEST_F(StudioTextReaderTest, JsonDefaultsAndKeysThatActOnlyWhenPresent)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        Text* defaults = json("\"width\":10", binary);
        // The default text and size are checked for JSON alone; the binary pass makes no claim
        // about them.
        if (!binary)
        {
            EXPECT_EQ(defaults->getString(), "Text Label");
            EXPECT_EQ(defaults->getFontSize(), 20);
        }

        // The alignment numbers map to the enums: horizontal 2 gives RIGHT and vertical 1 gives
        // CENTER.
        Text* given = json("\"text\":\"Score\",\"fontSize\":31,\"touchScaleEnable\":true,"
                           "\"hAlignment\":2,\"vAlignment\":1",
                           binary);
        EXPECT_EQ(given->getString(), "Score");
        EXPECT_EQ(given->getFontSize(), 31);
        EXPECT_TRUE(given->isTouchScaleChangeEnabled());
        EXPECT_EQ(given->getTextHorizontalAlignment(), TextHAlignment::RIGHT);
        EXPECT_EQ(given->getTextVerticalAlignment(), TextVAlignment::CENTER);

        // Alignments the file does not name stay as they were.
        Text* aligned = Text::create();
        // Neither preset is the value that 0 stands for, so a reader that wrote 0 for a missing
        // key would be caught.
        aligned->setTextHorizontalAlignment(TextHAlignment::CENTER);
        aligned->setTextVerticalAlignment(TextVAlignment::BOTTOM);
        json("\"text\":\"x\"", binary, aligned);
        EXPECT_EQ(aligned->getTextHorizontalAlignment(), TextHAlignment::CENTER);
        EXPECT_EQ(aligned->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
    }
}

TEST_F(StudioTextReaderTest, AreaSidesJsonNeedsBothBinarySetsEachAtOnce)
{
    Text* areaLess = Text::create();
    areaLess->setTextAreaSize(Size(5, 6));
    // The lone width must not produce 100 x 6; the area stays whole as it was.
    EXPECT_EQ(json("\"areaWidth\":100", false, areaLess)->getTextAreaSize(), Size(5, 6));
    EXPECT_EQ(json("\"areaWidth\":100,\"areaHeight\":40", false)->getTextAreaSize(), Size(100, 40));

    // The binary form applies the width by itself, so the height remains at the 0 of a new text.
    EXPECT_EQ(json("\"areaWidth\":100", true)->getTextAreaSize(), Size(100, 0));
    EXPECT_EQ(json("\"areaWidth\":100,\"areaHeight\":40", true)->getTextAreaSize(), Size(100, 40));
    // Since the sides are applied one by one, both key orders are tried: the second key must not
    // wipe out what the first one set.
    EXPECT_EQ(json("\"areaHeight\":40,\"areaWidth\":100", true)->getTextAreaSize(), Size(100, 40));
}

TEST_F(StudioTextReaderTest, AFontNameIsTheFileBesideTheUiFileWhenThereIsOne)
{
    // The content is no font at all. The reader's answer depends on the file being there, not on
    // what it holds.
    const std::string font = kite::test::writeTemporaryFile("TextReaderFont.ttf", "not read");
    const size_t slash = font.rfind('/');
    // The slash stays with the folder. For "/tmp/x/F.ttf" the last slash is at 6, which gives
    // "/tmp/x/" and "F.ttf", and joining them gives the full path again.
    const std::string folder = font.substr(0, slash + 1);
    const std::string file = font.substr(slash + 1);
    GUIReader::getInstance()->setFilePath(folder);
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        EXPECT_EQ(json("\"fontName\":\"" + file + "\"", binary)->getFontName(), font);
        // No file of this name lies in the folder, so the name is passed on unchanged, as a system
        // font name needs.
        EXPECT_EQ(json("\"fontName\":\"Sans Bold\"", binary)->getFontName(), "Sans Bold");
    }
    // The checks above are non-fatal, so the file is removed even when one of them fails.
    std::remove(font.c_str());
}

TEST_F(StudioTextReaderTest, EditorElementsBecomeOptions)
{
    const auto* plain = xmlOptions("");
    EXPECT_EQ(plain->text()->str(), "Text Label");
    EXPECT_EQ(plain->fontSize(), 20) << "the editor's size when it writes none";
    EXPECT_EQ(plain->fontResource()->path()->str(), "");

    // One element's attributes and the four table values expected from them.
    struct Row
    {
        const char* attributes;
        int hAlignment;
        int vAlignment;
        bool customSize;
        bool touchScale;
    };
    // Alignment names need their prefix: "HT_Right" gives 2, but "Right" falls back to 0. Flags
    // need a capital T, so "true" leaves the custom size off while "True" turns it on.
    const Row rows[] = {
        {"HorizontalAlignmentType=\"HT_Right\" VerticalAlignmentType=\"VT_Bottom\"", 2, 2, false,
         false},
        {"HorizontalAlignmentType=\"Right\" VerticalAlignmentType=\"VT_Center\"", 0, 1, false,
         false},
        {"IsCustomSize=\"true\" TouchScaleChangeAble=\"True\"", 0, 0, false, true},
        {"IsCustomSize=\"True\"", 0, 0, true, false},
    };
    for (const Row& row : rows)
    {
        const auto* options = xmlOptions(row.attributes);
        EXPECT_EQ(options->hAlignment(), row.hAlignment) << row.attributes;
        EXPECT_EQ(options->vAlignment(), row.vAlignment) << row.attributes;
        EXPECT_EQ(options->isCustomSize(), row.customSize) << row.attributes;
        EXPECT_EQ(options->touchScaleEnable(), row.touchScale) << row.attributes;
    }

    const auto* full = xmlOptions(
        "LabelText=\"Hello\" FontSize=\"18\" FontName=\"Serif\" AreaWidth=\"40\" AreaHeight=\"9\"",
        "<FontResource Type=\"PlistSubImage\" Path=\"a.ttf\" Plist=\"p\"/>");
    EXPECT_EQ(full->text()->str(), "Hello");
    EXPECT_EQ(full->fontSize(), 18);
    EXPECT_EQ(full->fontName()->str(), "Serif");
    EXPECT_EQ(full->areaWidth(), 40);
    EXPECT_EQ(full->areaHeight(), 9);
    EXPECT_EQ(full->fontResource()->path()->str(), "a.ttf");
    // The element asks for PlistSubImage, yet the table stores 0, so the type attribute is ignored
    // for fonts.
    EXPECT_EQ(full->fontResource()->resourceType(), 0) << "a font is always a file";
    EXPECT_TRUE(built.passesCheckOf(*reader));

    Text* made = xml("LabelText=\"Hello\" FontSize=\"18\"");
    EXPECT_EQ(made->getString(), "Hello");
    EXPECT_EQ(made->getFontSize(), 18);
}

TEST_F(StudioTextReaderTest, ApplyingOptions)
{
    // An area of 0 x 0 is no area; 0 x 30 is one.
    Text* noArea = Text::create();
    // The preset 7 x 8 tells a skipped area apart from one that was set to 0 x 0.
    noArea->setTextAreaSize(Size(7, 8));
    // The temporary buffer lives until the end of the full expression, so root() stays valid
    // during the call but must not be kept afterwards.
    reader->setPropsWithFlatBuffers(noArea, table(0, 0).root());
    EXPECT_EQ(noArea->getTextAreaSize(), Size(7, 8));
    Text* thin = Text::create();
    reader->setPropsWithFlatBuffers(thin, table(0, 30).root());
    // One side above 0 is enough for the area to be applied, with the other side taken as 0.
    EXPECT_EQ(thin->getTextAreaSize(), Size(0, 30));
    EXPECT_EQ(thin->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(thin->getTextVerticalAlignment(), TextVAlignment::BOTTOM);

    // Without a custom size the text keeps its own size; with one it takes the options' size.
    auto* natural = static_cast<Text*>(
        reader->createNodeWithFlatBuffers(table(0, 0, false, Size(50, 30)).root()));
    // The options carry 50 x 30, but with the flag off the size comes from the rendered text.
    EXPECT_TRUE(natural->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(natural->getContentSize(), natural->getVirtualRendererSize());
    auto* custom = static_cast<Text*>(
        reader->createNodeWithFlatBuffers(table(0, 0, true, Size(50, 30)).root()));
    EXPECT_FALSE(custom->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(custom->getContentSize(), Size(50, 30));

    // A font resource that cannot be found is marked once and the font name stays.
    Text* missing = Text::create();
    reader->setPropsWithFlatBuffers(missing, table(0, 0, false, Size(), "gone.ttf").root());
    // Comparing the whole list also proves that there is exactly one marker.
    EXPECT_EQ(labelTexts(missing), std::vector<std::string>{"gone.ttf missed"});
    EXPECT_EQ(missing->getFontName(), "Serif");
    EXPECT_TRUE(labelTexts(noArea).empty()) << "an unset font resource marks nothing";

    // A table without a font size reads 0, unlike the editor's element.
    flatbuffers::FlatBufferBuilder builder;
    // Built by hand because the table helper writes a font size in any case. Both strings are
    // created before the table is opened, and they are added even though empty, since the reader's
    // check refuses a table that lacks either.
    const auto widgetOptions = WidgetOptionValues().write(builder);
    const auto fontName = builder.CreateString("");
    const auto text = builder.CreateString("");
    flatbuffers::TextOptionsBuilder bare(builder);
    bare.add_widgetOptions(widgetOptions);
    bare.add_fontName(fontName);
    bare.add_text(text);
    const OptionsBuffer sizeLess = kite::test::finishOptions(
        builder, flatbuffers::Offset<flatbuffers::Table>(bare.Finish().o));
    Text* zero = Text::create();
    reader->setPropsWithFlatBuffers(zero, sizeLess.root());
    // A field that was not added reads as its schema default, here 0; the 20 seen for a bare
    // element is written during conversion.
    EXPECT_EQ(zero->getFontSize(), 0);
}

TEST_F(StudioTextReaderTest, ACheckRefusesTablesWithoutTheTextsApplyingReads)
{
    // Builds a table with the text or font name left out on request and returns the reader's
    // verdict. The verifier reads the builder's memory, so both stay inside the lambda and just
    // the bool leaves it.
    auto check = [this](bool withText, bool withFontName) {
        flatbuffers::FlatBufferBuilder builder;
        const auto widgetOptions = WidgetOptionValues().write(builder);
        const auto fontName = builder.CreateString("Serif");
        const auto text = builder.CreateString("Hi");
        flatbuffers::TextOptionsBuilder options(builder);
        options.add_widgetOptions(widgetOptions);
        if (withFontName)
            options.add_fontName(fontName);
        if (withText)
            options.add_text(text);
        builder.Finish(options.Finish());
        flatbuffers::Verifier verifier(builder.GetBufferPointer(), builder.GetSize());
        return reader->verifyOptions(
            verifier, flatbuffers::GetRoot<flatbuffers::Table>(builder.GetBufferPointer()));
    };
    // No font resource is added in the lambda, so this case also shows that one is optional.
    EXPECT_TRUE(check(true, true)) << "a table without a font resource is whole";
    EXPECT_FALSE(check(false, true));
    EXPECT_FALSE(check(true, false));
    flatbuffers::Verifier verifier(nullptr, 0);
    // A null table has to be refused before anything in it is read.
    EXPECT_FALSE(reader->verifyOptions(verifier, nullptr));
}

TEST_F(StudioTextReaderTest, OptionsForAnotherWidgetAreRefused)
{
    kite::ui::Widget* other = kite::ui::Widget::create();
    // A plain widget is not a text, and the next call passes null; both must return without
    // applying the table.
    reader->setPropsWithFlatBuffers(other, table(10, 10).root());
    reader->setPropsWithFlatBuffers(nullptr, table(10, 10).root());
    for (bool binary : {false, true})
        read<kite::ui::Widget>(*reader, "{\"text\":\"x\",\"areaWidth\":4}", binary, other);
    // The area and text had no place to go, and no marker label was added to the plain widget
    // either.
    EXPECT_TRUE(other->getChildren().empty());
}

} // namespace
