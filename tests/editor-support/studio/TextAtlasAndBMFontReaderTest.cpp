/*
 * Checks the readers of character-map texts and of bitmap-font texts, from JSON, binary JSON,
 * editor XML and options tables built by hand. Both share one fixture, whose pictures and fonts
 * have simple sizes, so the size of a text tells which cells or font it uses. Labels added to a
 * widget show what could not be loaded. Further tests cover names and early class names, the
 * content scale, references held on a cached font atlas, and widgets of the wrong type.
 */
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/TextAtlasReader.h"
#include "kite/editor-support/studio/TextBMFontReader.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/PoolManager.h"
#include "kite/text/FontAtlas.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/ui/TextAtlas.h"
#include "kite/ui/TextBMFont.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"
#include "tests/editor-support/studio/OptionsBuffer.h"
#include "tests/editor-support/studio/UiFileTwins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;
using kite::Size;
using kite::test::jsonImage;
using kite::test::labelTexts;
using kite::test::OptionsBuffer;
using kite::ui::TextAtlas;
using kite::ui::TextBMFont;

namespace {

// "cells.png": ten 24 x 32 cells for "0" to "9"; "pixel.fnt": a bitmap font whose "h" and "i"
// are 10 x 20 blocks; "broken.fnt": a file that makes no font.
class StudioTextAtlasAndBMFontReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        atlasReader = TextAtlasReader::getInstance();
        fontReader = TextBMFontReader::getInstance();
        ASSERT_NE(atlasReader, nullptr);
        ASSERT_NE(fontReader, nullptr);
        pictures.writeSolidPng("cells.png", 240, 32, kite::test::kOpaqueRed);
        kite::test::writePixelFont(pictures, "pixel", kite::test::kOpaqueRed);
        pictures.writeText("broken.fnt", "no font here\n");
    }

    TextAtlas* atlasJson(const std::string& options, bool binary, TextAtlas* atlas = nullptr)
    {
        // The braces are added here, so the options are bare keys without a leading comma. A given
        // atlas is read into, which lets a test see what the reader leaves alone; with none given,
        // the result is still an atlas to check.
        return read<TextAtlas>(*atlasReader, "{" + options + "}", binary, atlas);
    }

    // A table as another tool may write it, with the common options ignoring no size.
    static OptionsBuffer fontTable(const std::string& path, int resourceType,
                                   const std::string& text)
    {
        // FlatBuffers does not allow a string or table to be started while another table is open.
        // The common options, the font data and the text are therefore finished first, and the
        // table that refers to them is created last.
        flatbuffers::FlatBufferBuilder builder;
        WidgetOptionValues common;
        // The table asks for the size not to be ignored, yet the tests expect the text to ignore
        // it. That shows the font reader decides this itself, whatever the common options say.
        common.ignoreSize = false;
        const auto widgetOptions = common.write(builder);
        ImageResource font;
        font.path = path;
        font.resourceType = resourceType;
        const auto fontData = font.build(builder);
        const auto textString = builder.CreateString(text);
        const auto options =
            flatbuffers::CreateTextBMFontOptions(builder, widgetOptions, fontData, textString);
        // The offset is given the general table type that finishOptions takes; its value is
        // unchanged. The builder is local, so the returned buffer is what keeps the bytes for the
        // caller.
        return kite::test::finishOptions(builder,
                                         flatbuffers::Offset<flatbuffers::Table>(options.o));
    }

    TextAtlasReader* atlasReader = nullptr;
    TextBMFontReader* fontReader = nullptr;
};

TEST_F(StudioTextAtlasAndBMFontReaderTest, RegisteredUnderTheirNamesAndTheEarlyClassNames)
{
    auto* factory = kite::ObjectFactory::getInstance();
    EXPECT_EQ(factory->createObject("TextAtlasReader"), atlasReader);
    EXPECT_EQ(factory->createObject("TextBMFontReader"), fontReader);
    // The result is dropped, so the call is made only for its effect, ahead of the class name
    // lookups below.
    GUIReader::getInstance();
    // Two ways lead to a reader name: from the early class name as text, and from a living widget.
    // Both must give the same reader for the same kind of text.
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName("LabelAtlas"), "TextAtlasReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName("LabelBMFont"), "TextBMFontReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(TextAtlas::create()),
              "TextAtlasReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(TextBMFont::create()),
              "TextBMFontReader");
    // The early name must also create the present widget class, not only find its reader.
    EXPECT_NE(
        dynamic_cast<TextAtlas*>(WidgetPropertiesReader::createWidgetByClassName("LabelAtlas")),
        nullptr);
}

TEST_F(StudioTextAtlasAndBMFontReaderTest, AtlasFromUiFiles)
{
    struct Row
    {
        const char* what;
        std::string options;
        bool binary;
        std::string string;
        Size size;
    };
    const std::string cells = jsonImage("charMapFileData", "cells.png");
    // The size is the number of characters times the cell width, by one cell height. The JSON
    // default string has 8 characters, so 8 * 24 = 192. In binary, 23.9 x 31.9 becomes 23 x 31,
    // and two cells are 46 wide. Rounding would have given 48 x 32.
    const Row rows[] = {
        {"JSON defaults", cells + ",\"startCharMap\":\"0\"", false, "12345678", Size(192, 32)},
        {"JSON given",
         cells
             + ",\"stringValue\":\"90\",\"itemWidth\":12,\"itemHeight\":16,"
               "\"startCharMap\":\"0\"",
         false, "90", Size(24, 16)},
        {"binary cells cut toward zero",
         cells
             + ",\"stringValue\":\"00\",\"itemWidth\":23.9,"
               "\"itemHeight\":31.9,\"startCharMap\":\"0\"",
         true, "00", Size(46, 31)},
        {"binary without cell sizes", cells + ",\"stringValue\":\"0\",\"startCharMap\":\"0\"", true,
         "0", Size(24, 32)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        TextAtlas* atlas = atlasJson(row.options, row.binary);
        EXPECT_EQ(atlas->getString(), row.string);
        EXPECT_EQ(atlas->getVirtualRendererSize(), row.size);
    }

    // A character map of another type reads none of the atlas keys.
    for (bool binary : {false, true})
    {
        // The atlas starts out with "7" in cells of 24 x 32, and the options offer "12" and a
        // width of 5. Any of these keys being read would show in the string or the size.
        TextAtlas* framed = TextAtlas::create();
        framed->setProperty("7", "cells.png", 24, 32, "0");
        atlasJson(jsonImage("charMapFileData", "cells.png", 1)
                      + ",\"stringValue\":\"12\",\"itemWidth\":5",
                  binary, framed);
        EXPECT_EQ(framed->getString(), "7") << binary;
        EXPECT_EQ(framed->getVirtualRendererSize(), Size(24, 32)) << binary;
    }
}

TEST_F(StudioTextAtlasAndBMFontReaderTest, AtlasCellsAreInPixelsAtAContentScale)
{
    // At a scale of 2 a cell of 24 x 32 pixels takes 12 x 16 points, so the two characters of "00"
    // make 24 x 16.
    setContentScaleFactor(2.0f);
    const std::string options = jsonImage("charMapFileData", "cells.png")
                                + ",\"stringValue\":\"00\",\"itemWidth\":24,\"itemHeight\":32,"
                                  "\"startCharMap\":\"0\"";
    for (bool binary : {false, true})
    {
        // The map's one row of 24 x 32 pixel cells: each shows 12 x 16 points.
        TextAtlas* atlas = atlasJson(options, binary);
        EXPECT_EQ(atlas->getVirtualRendererSize(), Size(24, 16)) << binary;
        EXPECT_EQ(atlas->getContentSize(), Size(24, 16)) << binary;
    }
    // The scale is put back for whatever runs next. The size checks above do not stop the test
    // when they fail, so this line is still reached.
    setContentScaleFactor(1.0f);
}

TEST_F(StudioTextAtlasAndBMFontReaderTest, AtlasFromEditorElements)
{
    // An element without attributes shows the converter's own defaults: ten digits, cell width 0
    // and no start character. They differ from the JSON defaults, which give "12345678" in cells
    // of 24 x 32.
    const auto* plain =
        options<flatbuffers::TextAtlasOptions>(*atlasReader, element("TextAtlasObjectData", ""));
    EXPECT_EQ(plain->stringValue()->str(), "0123456789");
    EXPECT_EQ(plain->itemWidth(), 0);
    EXPECT_EQ(plain->startCharMap()->str(), "");
    // The check applies to the table built last, so it has to come before the next element is
    // converted.
    EXPECT_TRUE(built.passesCheckOf(*atlasReader));

    const std::string given =
        element("TextAtlasObjectData",
                "LabelText=\"09\" CharWidth=\"24\" CharHeight=\"32\" StartChar=\"0\"",
                "<LabelAtlasFileImage_CNB Type=\"PlistSubImage\" Path=\"cells.png\" Plist=\"\"/>");
    // The element claims to come from a sheet, but the table must say type 0. The table is looked
    // at before the same XML is used again to make a widget.
    const auto* full = options<flatbuffers::TextAtlasOptions>(*atlasReader, given);
    EXPECT_EQ(full->charMapFileData()->resourceType(), 0) << "a character map is always a file";
    TextAtlas* atlas = fromXml<TextAtlas>(*atlasReader, given);
    EXPECT_EQ(atlas->getString(), "09");
    // Two characters in cells of 24 x 32 make 48 x 32.
    EXPECT_EQ(atlas->getContentSize(), Size(48, 32));
    EXPECT_TRUE(atlas->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(labelTexts(atlas).empty());

    // Unlike an optional image, an atlas without its map is marked, an empty path included.
    for (const char* path : {"", "gone.png"})
    {
        // Without its map the atlas shows no string at all, not even the converter's default
        // digits, and the only label names the path followed by " missed". It still ignores the
        // given size.
        TextAtlas* unmapped = fromXml<TextAtlas>(
            *atlasReader, element("TextAtlasObjectData", "",
                                  std::string("<LabelAtlasFileImage_CNB Path=\"") + path + "\"/>"));
        EXPECT_EQ(unmapped->getString(), "") << path;
        EXPECT_EQ(labelTexts(unmapped), std::vector<std::string>{std::string(path) + " missed"});
        EXPECT_TRUE(unmapped->isIgnoreContentAdaptWithSize());
    }
}

TEST_F(StudioTextAtlasAndBMFontReaderTest, BitmapFontFromUiFiles)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        auto* text = read<TextBMFont>(
            *fontReader, "{" + jsonImage("fileNameData", "pixel.fnt") + ",\"text\":\"hi\"}",
            binary);
        // "hi" is two blocks of 10 x 20 side by side, hence 20 x 20. That size is used below as
        // the sign that the pixel font was set.
        EXPECT_EQ(text->getString(), "hi");
        EXPECT_EQ(text->getVirtualRendererSize(), Size(20, 20));

        // A font of another type is not set; the text still is.
        auto* framed = read<TextBMFont>(
            *fontReader, "{" + jsonImage("fileNameData", "pixel.fnt", 1) + ",\"text\":\"hi\"}",
            binary);
        EXPECT_EQ(framed->getString(), "hi");
        EXPECT_NE(framed->getVirtualRendererSize(), Size(20, 20));
    }
    // Without a text key the JSON form falls back to "Text Label", while an editor element without
    // text gives "Fnt Text Label".
    EXPECT_EQ(read<TextBMFont>(*fontReader, "{}", false)->getString(), "Text Label");
}

TEST_F(StudioTextAtlasAndBMFontReaderTest, BitmapFontFromOptionsMarksWhatItCannotUse)
{
    struct Row
    {
        const char* path;
        int resourceType;
        std::vector<std::string> marks;
        bool fontSet;
    };
    // The mark tells the cases apart: a missing file is "missed", and one that makes no font "has
    // problem". A font of type 1 is refused even though pixel.fnt exists, and its mark is just the
    // path and a space.
    const Row rows[] = {
        {"pixel.fnt", 0, {}, true},
        {"gone.fnt", 0, {"gone.fnt missed"}, false},
        {"broken.fnt", 0, {"broken.fnt has problem"}, false},
        {"pixel.fnt", 1, {"pixel.fnt "}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.path) + " of type " + std::to_string(row.resourceType));
        auto* text =
            fromTable<TextBMFont>(*fontReader, fontTable(row.path, row.resourceType, "hi"));
        EXPECT_EQ(text->getString(), "hi");
        // The text is set in every row, so a failed font costs only the look of the text and not
        // its content.
        EXPECT_EQ(labelTexts(text), row.marks);
        // "hi" in the pixel font is 20 x 20; without it the text keeps the label's own font.
        EXPECT_EQ(text->getVirtualRendererSize() == Size(20, 20), row.fontSet);
        EXPECT_TRUE(text->isIgnoreContentAdaptWithSize());
    }

    const auto* plain = options<flatbuffers::TextBMFontOptions>(
        *fontReader, element("TextBMFontObjectData", "",
                             "<LabelBMFontFile_CNB Type=\"Default\" Path=\"pixel.fnt\"/>"));
    EXPECT_EQ(plain->text()->str(), "Fnt Text Label");
    EXPECT_EQ(plain->fileNameData()->path()->str(), "pixel.fnt");
    // This looks at the table built just above, so no other options may be built in between.
    EXPECT_TRUE(built.passesCheckOf(*fontReader));
}

TEST_F(StudioTextAtlasAndBMFontReaderTest, ReadingBitmapFontTextsKeepsNoAtlasReference)
{
    // This takes a reference of the test's own. It keeps the atlas alive, so the pointer can still
    // be asked for its count after the texts are gone.
    kite::FontAtlas* atlas = kite::FontAtlasCache::getFontAtlasFNT("pixel.fnt");
    ASSERT_NE(atlas, nullptr);
    const unsigned before = atlas->getReferenceCount();
    // One table serves all three texts, as reading it does not use it up.
    const OptionsBuffer table = fontTable("pixel.fnt", 0, "hi");
    for (int copy = 0; copy < 3; ++copy)
        ASSERT_NE(fromTable<TextBMFont>(*fontReader, table), nullptr);
    // The texts hold the atlas while they live; once they go only this test's reference is left,
    // so the cache frees the atlas with it.
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(atlas->getReferenceCount(), before);
    // The count must be exactly 1 at the start as well. Comparing before and after alone would not
    // notice a reference that was already left over.
    EXPECT_EQ(before, 1u);
    // This gives back the test's own reference. The atlas is freed with it, so the pointer must
    // not be used after this line.
    EXPECT_TRUE(kite::FontAtlasCache::releaseFontAtlas(atlas));
}

TEST_F(StudioTextAtlasAndBMFontReaderTest, OptionsForAnotherWidgetAreRefused)
{
    kite::ui::Widget* other = kite::ui::Widget::create();
    // The buffer is a temporary that lasts to the end of the whole statement, so the root it hands
    // out stays valid during the call. Both readers get a plain widget, which neither can fill.
    atlasReader->setPropsWithFlatBuffers(other, fontTable("pixel.fnt", 0, "hi").root());
    fontReader->setPropsWithFlatBuffers(other, fontTable("pixel.fnt", 0, "hi").root());
    // A null widget must be turned away in the same manner, before anything is done with it.
    fontReader->setPropsWithFlatBuffers(nullptr, fontTable("pixel.fnt", 0, "hi").root());
    for (bool binary : {false, true})
    {
        read<kite::ui::Widget>(*atlasReader, "{\"stringValue\":\"1\"}", binary, other);
        read<kite::ui::Widget>(*fontReader, "{\"text\":\"1\"}", binary, other);
    }
    // Marks for missing resources are labels added to the widget, so having no children shows that
    // the readers did not mark it either.
    EXPECT_TRUE(other->getChildren().empty());
}

} // namespace
