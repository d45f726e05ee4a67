/*
 * Reads the string and font file of a bitmap-font text from the editor's XML, flatbuffers tables,
 * JSON and binary JSON, and applies them to a kite::ui::TextBMFont. XML and tables pass through
 * TextBMFontOptionValues, while the two JSON forms set the widget directly. Only the table path
 * first tries the font in the shared FontAtlasCache and labels the widget when that fails; the
 * JSON forms give the path straight to setFntFile. The string is set apart from the font, so a
 * font that is not set does not keep the string from the widget.
 */
#include "kite/editor-support/studio/TextBMFontReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/ui/TextBMFont.h"

#include <tinyxml2.h>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo textBMFontReaderType("TextBMFontReader",
                                                         &TextBMFontReader::createInstance);

using kite::ui::TextBMFont;
constexpr auto is = &CsbNodeReader::isKey;

// A bitmap-font text's own options as plain values, starting where the editor's XML builder starts.
struct TextBMFontOptionValues
{
    ImageResource font;
    std::string text = "Fnt Text Label";

    // The builder is not used, since write creates the string and the resource later.
    static TextBMFontOptionValues fromXml(const tinyxml2::XMLElement& element,
                                          flatbuffers::FlatBufferBuilder&)
    {
        TextBMFontOptionValues values;
        // An element without LabelText keeps "Fnt Text Label", while one with an empty LabelText
        // gives an empty string.
        if (const char* text = element.Attribute("LabelText"))
            values.text = text;
        // Children with other names are passed over; without a font child the resource keeps its
        // start values.
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (is(child->Name(), "LabelBMFontFile_CNB"))
                values.font.readFileXml(*child);
        return values;
    }

    static TextBMFontOptionValues fromTable(const flatbuffers::TextBMFontOptions& options)
    {
        TextBMFontOptionValues values;
        values.font = ImageResource::fromTable(options.fileNameData());
        values.text = FileDataElement::textOf(options.text());
        return values;
    }

    flatbuffers::Offset<flatbuffers::TextBMFontOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // Font resource and string are completed first, because the options table cannot be open
        // while they are built.
        const auto fontData = font.build(builder);
        const auto textString = builder.CreateString(text);
        return flatbuffers::CreateTextBMFontOptions(builder, widgetOptions, fontData, textString);
    }
};

// Sets the font when it makes an atlas; otherwise gives what is wrong with it. The atlas asked for
// as the test is handed back once the text holds its own, so that reading a text leaves the
// cache's references as they were and the cache can free the atlas with the last text using it.
bool setFontWhenItLoads(TextBMFont* label, const std::string& path, std::string& problem)
{
    // The file is looked for before the cache is asked, which lets the label tell a missing file
    // from one that gives no atlas. On success problem is left untouched.
    if (!kite::FileUtils::getInstance()->isFileExist(path))
    {
        problem = "missed";
        return false;
    }
    // A non-null atlas comes with a reference that this function owns and must give back; the null
    // case has nothing to release.
    kite::FontAtlas* atlas = kite::FontAtlasCache::getFontAtlasFNT(path);
    if (!atlas)
    {
        problem = "has problem";
        return false;
    }
    // Setting the font comes before the release: the other way round, the cache could drop the
    // atlas and have to load it again at once.
    label->setFntFile(path);
    kite::FontAtlasCache::releaseFontAtlas(atlas);
    return true;
}

} // namespace

flatbuffers::Offset<flatbuffers::Table>
TextBMFontReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                               flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<TextBMFontOptionValues>("TextBMFontReader", objectData, builder);
}

void TextBMFontReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target =
        ClassOptions::target<TextBMFont, TextBMFontOptionValues, flatbuffers::TextBMFontOptions>(
            node, options, "TextBMFontReader: bitmap-font text options need a bitmap-font text");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const label = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    // Any other kind of node leaves here before its text, marker or common options are touched.
    if (!label)
        return;
    std::string problem;
    // The test of the type stops the second half from running, so for a resource that is not a
    // file problem stays empty and no atlas is asked for. A missing "a.fnt" of type 0 is marked
    // "a.fnt missed".
    if (values.font.resourceType != 0 || !setFontWhenItLoads(label, values.font.path, problem))
        addMarkerLabel(label, values.font.path + " " + problem);
    label->setString(values.text);
    applyCommonOptions(label, widgetOptions);
    // Set after the common options, so that their choice of size handling does not replace the
    // text's own.
    label->ignoreContentAdaptWithSize(true);
}

kite::Node* TextBMFontReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<TextBMFont>(*this, options);
}

bool TextBMFontReader::verifyOptions(flatbuffers::Verifier& verifier,
                                     const flatbuffers::Table* options)
{
    const auto* fontOptions = reinterpret_cast<const flatbuffers::TextBMFontOptions*>(options);
    // Verify runs before any field is read, because following an offset in an unchecked buffer
    // could lead outside it.
    return fontOptions && fontOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, fontOptions->widgetOptions())
           && fontOptions->text();
}

void TextBMFontReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* label = dynamic_cast<TextBMFont*>(widget);
    if (!label)
        return;
    // The common properties come first and the colour last, with the font and string between them.
    WidgetReader::readJsonProperties(widget, options);
    const ImageResource font = ImageResource::fromJson(options, "fileNameData");
    if (font.resourceType == 0)
        label->setFntFile(font.path);
    // The default here is "Text Label", not the "Fnt Text Label" that the XML starts from.
    label->setString(JsonValueHelper::getInstance()->getStringValue(options, "text", "Text Label"));
    readJsonColorProperties(widget, options);
}

void TextBMFontReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                            const stExpCsbNode* options)
{
    auto* label = dynamic_cast<TextBMFont*>(widget);
    if (!label || !loader || !options)
        return;
    // The guards above return before this call, so each begin is matched by the endBinaryProps at
    // the end.
    beginBinaryProps(widget);
    // Font and string are set as their keys are met, in the order of the node's children, and a
    // repeated key overrides the earlier one. Keys taken by the common or colour readers never
    // reach the tests below.
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value))
            return;
        if (is(key, "fileNameData"))
        {
            const ImageResource font = ImageResource::fromBinary(loader, child);
            // A font of another type is skipped without a marker, and the walk goes on to the
            // remaining keys.
            if (font.resourceType == 0)
                label->setFntFile(font.path);
        }
        else if (is(key, "text"))
            label->setString(value ? value : "");
    });
    endBinaryProps(widget);
}

} // namespace studio
