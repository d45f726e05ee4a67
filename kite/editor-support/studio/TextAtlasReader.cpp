/*
 * Reads the options of an atlas text from the editor's XML, from flatbuffers tables, from JSON and
 * from binary JSON, and applies them to a kite::ui::TextAtlas. TextAtlasOptionValues is the common
 * ground: XML fills it and writes it to a table, while tables and binary JSON fill it and apply it
 * through setOn. JSON passes its values straight to the widget. Cell sides stay in file pixels
 * until cellInPoints converts them as they are handed over. Each way of applying sets the
 * character map only for resource type 0, but sets the common properties in any case.
 */
#include "kite/editor-support/studio/TextAtlasReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/SaturatingCast.h"
#include "kite/ui/TextAtlas.h"

#include <tinyxml2.h>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo textAtlasReaderType("TextAtlasReader",
                                                        &TextAtlasReader::createInstance);

using kite::ui::TextAtlas;
constexpr auto is = &CsbNodeReader::isKey;

// What a UI file's atlas takes when it names no string or cell size.
const char* const kFileString = "12345678";
const int kFileItemWidth = 24;
const int kFileItemHeight = 32;

// An atlas text's own options as plain values, starting where the editor's XML builder starts.
struct TextAtlasOptionValues
{
    ImageResource charMap;
    std::string stringValue = "0123456789";
    std::string startCharMap;
    // Both cell sides are in file pixels; setOn converts them, so converting earlier would scale
    // them twice.
    int itemWidth = 0;
    int itemHeight = 0;

    // The builder is not used: the strings stay plain here and enter the buffer only in write.
    static TextAtlasOptionValues fromXml(const tinyxml2::XMLElement& element,
                                         flatbuffers::FlatBufferBuilder&)
    {
        TextAtlasOptionValues values;
        // Attributes may come in any order, and names not listed here are passed over; a missing
        // one keeps the start value of its field.
        for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            const char* name = attribute->Name();
            const char* value = attribute->Value();
            if (is(name, "LabelText"))
                values.stringValue = value;
            else if (is(name, "CharWidth"))
                values.itemWidth = XmlValue::toInt(value);
            else if (is(name, "CharHeight"))
                values.itemHeight = XmlValue::toInt(value);
            else if (is(name, "StartChar"))
                values.startCharMap = value;
        }
        // Should the image child be repeated, each one is read into the same charMap.
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (is(child->Name(), "LabelAtlasFileImage_CNB"))
                values.charMap.readFileXml(*child);
        return values;
    }

    static TextAtlasOptionValues fromTable(const flatbuffers::TextAtlasOptions& options)
    {
        TextAtlasOptionValues values;
        values.charMap = ImageResource::fromTable(options.charMapFileData());
        values.stringValue = FileDataElement::textOf(options.stringValue());
        values.startCharMap = FileDataElement::textOf(options.startCharMap());
        values.itemWidth = options.itemWidth();
        values.itemHeight = options.itemHeight();
        return values;
    }

    flatbuffers::Offset<flatbuffers::TextAtlasOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // The resource and both strings must be complete before the options table is started,
        // since flatbuffers allows no other object to be built inside an open table.
        const auto charMapData = charMap.build(builder);
        const auto stringText = builder.CreateString(stringValue);
        const auto startText = builder.CreateString(startCharMap);
        return flatbuffers::CreateTextAtlasOptions(builder, widgetOptions, charMapData, stringText,
                                                   startText, itemWidth, itemHeight);
    }

    void setOn(TextAtlas* atlas) const
    {
        // The text takes its string, map, cell and first character in one call, so all five values
        // must be known by now.
        atlas->setProperty(stringValue, charMap.path, TextAtlasReader::cellInPoints(itemWidth),
                           TextAtlasReader::cellInPoints(itemHeight), startCharMap);
    }
};

} // namespace

int TextAtlasReader::cellInPoints(int pixels)
{
    // At a content scale of 2, 24 pixels give 12 points, and 25 pixels give 12.5, cut to 12. The
    // saturating cast matters when a small scale makes the quotient too large for an int, where a
    // plain conversion from float is undefined in C++.
    return kite::SaturatingCast::toInt(float(pixels)
                                       / kite::WindowMetrics::ofWindow().contentScale);
}

flatbuffers::Offset<flatbuffers::Table>
TextAtlasReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                              flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<TextAtlasOptionValues>("TextAtlasReader", objectData, builder);
}

void TextAtlasReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target =
        ClassOptions::target<TextAtlas, TextAtlasOptionValues, flatbuffers::TextAtlasOptions>(
            node, options, "TextAtlasReader: atlas text options need an atlas text widget");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const atlas = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    // Without an atlas text nothing is applied, not even the common options.
    if (!atlas)
        return;
    // The callback holds a reference to the values inside target, so it must run before this
    // method returns and must not be kept.
    if (values.charMap.resourceType == 0)
        loadImageOrMarkMissing(
            atlas, values.charMap.path, values.charMap.plist, 0,
            [target = atlas, &shown = values](const std::string&, int) { shown.setOn(target); },
            EmptyPath::Marked);
    // Applied whether or not the map was found, so a marked text still has its place and its other
    // common properties.
    applyCommonOptions(atlas, widgetOptions);
    // Comes last so that the text keeps sizing itself to its string whatever the common options
    // chose.
    atlas->ignoreContentAdaptWithSize(true);
}

kite::Node* TextAtlasReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<TextAtlas>(*this, options);
}

bool TextAtlasReader::verifyOptions(flatbuffers::Verifier& verifier,
                                    const flatbuffers::Table* options)
{
    // The order of the tests matters: the fields are read only after Verify has found the table's
    // offsets to lie inside the buffer.
    const auto* atlasOptions = reinterpret_cast<const flatbuffers::TextAtlasOptions*>(options);
    return atlasOptions && atlasOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, atlasOptions->widgetOptions())
           && atlasOptions->stringValue() && atlasOptions->startCharMap();
}

void TextAtlasReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* atlas = dynamic_cast<TextAtlas*>(widget);
    if (!atlas)
        return;
    WidgetReader::readJsonProperties(widget, options);
    const ImageResource charMap = ImageResource::fromJson(options, "charMapFileData");
    if (charMap.resourceType == 0)
    {
        // Missing keys take other defaults than the XML does: cells of 24 by 32 pixels instead of
        // 0 by 0, which at a content scale of 2 become 12 by 16 points.
        const JsonValueHelper* json = JsonValueHelper::getInstance();
        atlas->setProperty(json->getStringValue(options, "stringValue", kFileString), charMap.path,
                           cellInPoints(json->getIntValue(options, "itemWidth", kFileItemWidth)),
                           cellInPoints(json->getIntValue(options, "itemHeight", kFileItemHeight)),
                           json->getStringValue(options, "startCharMap", ""));
    }
    // The colour is read last and does not depend on the map's resource type.
    readJsonColorProperties(widget, options);
}

void TextAtlasReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                           const stExpCsbNode* options)
{
    auto* atlas = dynamic_cast<TextAtlas*>(widget);
    if (!atlas || !loader || !options)
        return;
    // Paired with endBinaryProps below; the early return above comes before the pair, so a begun
    // read is always ended.
    beginBinaryProps(widget);
    TextAtlasOptionValues values;
    values.stringValue.clear();
    // The sides stay floats during the walk, as textToFloat gives them, and start at the file
    // defaults for nodes without these keys.
    float itemWidth = kFileItemWidth;
    float itemHeight = kFileItemHeight;
    // Each child is offered to the common keys, then to the colour keys, and only then to the
    // atlas's own. A return inside the callback ends the handling of that child, not the walk.
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value))
            return;
        if (is(key, "stringValue"))
            values.stringValue = value ? value : "";
        else if (is(key, "charMapFileData"))
            values.charMap = ImageResource::fromBinary(loader, child);
        else if (is(key, "itemWidth"))
            itemWidth = textToFloat(value);
        else if (is(key, "itemHeight"))
            itemHeight = textToFloat(value);
        else if (is(key, "startCharMap"))
            values.startCharMap = value ? value : "";
    });
    // Waits for the end of the walk because the keys may come in any order and setOn needs them
    // together. A side of "25.9" is cut twice: to 25 pixels here, then at a content scale of 2
    // from 12.5 to 12 points.
    if (values.charMap.resourceType == 0)
    {
        values.itemWidth = kite::SaturatingCast::toInt(itemWidth);
        values.itemHeight = kite::SaturatingCast::toInt(itemHeight);
        values.setOn(atlas);
    }
    endBinaryProps(widget);
}

} // namespace studio
