/*
 * Turns a text widget's options from XML into a FlatBuffers table, and applies options from such a
 * table, from JSON or from binary JSON to a live widget. TextOptionValues carries the values on
 * the XML and table paths, while the two JSON forms call the widget's setters directly. All three
 * ways of applying share one order: font, area and alignments go in before the string, so the text
 * is not rendered again for each of them. The binary form has to hold the string back for this,
 * since its keys come in file order. Font names from the JSON forms pass through resolveFontName,
 * which looks beside the UI file first.
 */
#include "kite/editor-support/studio/TextReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Text.h"

#include <tinyxml2.h>

#include <optional>
#include <string>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo textReaderType("TextReader", &TextReader::createInstance);

using kite::TextHAlignment;
using kite::TextVAlignment;
using kite::ui::Text;
constexpr auto is = &CsbNodeReader::isKey;

// Used when the XML or the JSON names no text. The binary form has no such fallback and leaves the
// widget's string alone.
const char* const kDefaultText = "Text Label";
const int kDefaultFontSize = 20;

// The editor's alignment names, in the order of their numbers; another name changes nothing.
int alignmentFromName(const char* name, const char* const (&names)[3], int current)
{
    // The index of the match is the result: "HT_Right" fails at 0 and 1, matches at 2 and returns
    // 2. The array parameter is a reference to exactly three names, so a list of another length
    // does not compile.
    for (int index = 0; index < 3; ++index)
        if (is(name, names[index]))
            return index;
    return current;
}
// The order is part of the data format: a position here is the number stored in the table and
// later cast to the alignment enum. Moving a name would change the meaning of tables already
// written.
const char* const kHorizontalNames[3] = {"HT_Left", "HT_Center", "HT_Right"};
const char* const kVerticalNames[3] = {"VT_Top", "VT_Center", "VT_Bottom"};

// A text's own options as plain values, starting where the editor's XML builder starts.
struct TextOptionValues
{
    ImageResource font;
    std::string fontName;
    int fontSize = kDefaultFontSize;
    std::string text = kDefaultText;
    // Whole numbers here, while the JSON forms read the area as floats. A width and height that
    // are both 0 mean that no area is set.
    int areaWidth = 0;
    int areaHeight = 0;
    int hAlignment = 0;
    int vAlignment = 0;
    bool touchScaleEnable = false;
    // Decides who sizes the widget: true takes the size from the common options, false lets the
    // text determine it.
    bool isCustomSize = false;

    // Reads the element's attributes first, then its children for the font resource. What the XML
    // leaves out stays at the member defaults, so an element without attributes gives "Text Label"
    // at size 20, aligned left and top.
    static TextOptionValues fromXml(const tinyxml2::XMLElement& element,
                                    flatbuffers::FlatBufferBuilder&)
    {
        TextOptionValues values;
        for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
            values.readAttribute(attribute->Name(), attribute->Value());
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (is(child->Name(), "FontResource"))
                values.font.readFileXml(*child);
        return values;
    }

    // What the table lacks reads as the table's own defaults, as another tool may have left it.
    static TextOptionValues fromTable(const flatbuffers::TextOptions& options)
    {
        // The defaults of this object do not last, since each member is assigned below. An absent
        // text therefore does not turn into "Text Label".
        TextOptionValues values;
        values.font = ImageResource::fromTable(options.fontResource());
        values.fontName = FileDataElement::textOf(options.fontName());
        values.fontSize = options.fontSize();
        values.text = FileDataElement::textOf(options.text());
        values.areaWidth = options.areaWidth();
        values.areaHeight = options.areaHeight();
        values.hAlignment = options.hAlignment();
        values.vAlignment = options.vAlignment();
        values.touchScaleEnable = options.touchScaleEnable();
        values.isCustomSize = options.isCustomSize();
        return values;
    }

    flatbuffers::Offset<flatbuffers::TextOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // The font data and both strings must be complete before the table is begun, because
        // FlatBuffers does not allow one to be built inside another.
        const auto fontData = font.build(builder);
        const auto fontNameString = builder.CreateString(fontName);
        const auto textString = builder.CreateString(text);
        return flatbuffers::CreateTextOptions(
            builder, widgetOptions, fontData, fontNameString, fontSize, textString, areaWidth,
            areaHeight, hAlignment, vAlignment, touchScaleEnable, isCustomSize);
    }

private:
    // The alignment branches pass in the member's present value, so that an unknown alignment name
    // gives back what was there. Attributes that match no branch are skipped.
    void readAttribute(const char* name, const char* value)
    {
        if (is(name, "TouchScaleChangeAble"))
            touchScaleEnable = XmlValue::isTrue(value);
        else if (is(name, "LabelText"))
            text = value;
        else if (is(name, "FontSize"))
            fontSize = XmlValue::toInt(value);
        else if (is(name, "FontName"))
            fontName = value;
        else if (is(name, "AreaWidth"))
            areaWidth = XmlValue::toInt(value);
        else if (is(name, "AreaHeight"))
            areaHeight = XmlValue::toInt(value);
        else if (is(name, "HorizontalAlignmentType"))
            hAlignment = alignmentFromName(value, kHorizontalNames, hAlignment);
        else if (is(name, "VerticalAlignmentType"))
            vAlignment = alignmentFromName(value, kVerticalNames, vAlignment);
        else if (is(name, "IsCustomSize"))
            isCustomSize = XmlValue::isTrue(value);
    }
};

} // namespace

std::string TextReader::resolveFontName(const std::string& name)
{
    // Without this return an empty name would be joined to the path and the directory itself would
    // be looked up as a font.
    if (name.empty())
        return name;
    // The two parts are joined as they are, so the path has to bring its own trailing separator.
    // With the path "ui/" and the name "title.ttf" this looks for "ui/title.ttf"; if there is no
    // such file, "title.ttf" is returned unchanged.
    const std::string beside = GUIReader::getInstance()->getFilePath() + name;
    return kite::FileUtils::getInstance()->isFileExist(beside) ? beside : name;
}

flatbuffers::Offset<flatbuffers::Table>
TextReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                         flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<TextOptionValues>("TextReader", objectData, builder);
}

void TextReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    // Yields the typed widget, the decoded values and the common options together. The names below
    // refer into it, so it must live as long as they are used.
    const auto target = ClassOptions::target<Text, TextOptionValues, flatbuffers::TextOptions>(
        node, options, "TextReader: text options need a text widget");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const label = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    if (!label)
        return;

    label->setTouchScaleChangeEnabled(values.touchScaleEnable);
    // The text comes last, as in readJsonProperties.
    label->setFontSize(values.fontSize);
    // The name is used as written, without resolveFontName. A font file reaches the label through
    // the font resource further down, which replaces this name when it loads.
    label->setFontName(values.fontName);
    const kite::Size area(float(values.areaWidth), float(values.areaHeight));
    // Only 0 x 0 is skipped, leaving the label's own area in place. An area of 200 x 0 differs
    // from zero and is set.
    if (!area.equals(kite::Size::ZERO))
        label->setTextAreaSize(area);
    label->setTextHorizontalAlignment(static_cast<TextHAlignment>(values.hAlignment));
    label->setTextVerticalAlignment(static_cast<TextVAlignment>(values.vAlignment));
    // Belongs between the font name and the string: later than the name, so that a resource that
    // is found wins, and earlier than the string, so that the text is first rendered with its
    // final font.
    values.font.loadOrMarkMissing(
        label, [target = label](const std::string& path, int) { target->setFontName(path); });
    label->setString(values.text);
    applyCommonOptions(label, widgetOptions);
    label->setUnifySizeEnabled(false);
    // The flag is inverted: a custom size means the label must not adapt to its content.
    label->ignoreContentAdaptWithSize(!values.isCustomSize);
    // Asks the label for its state instead of testing the flag again, so the size is set only when
    // the label really holds a fixed one. It follows the common options, which could otherwise
    // change the size afterwards.
    if (!label->isIgnoreContentAdaptWithSize())
        label->setContentSize(WidgetOptionValues::fromTable(widgetOptions).size);
}

kite::Node* TextReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<Text>(*this, options);
}

bool TextReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options)
{
    const auto* textOptions = reinterpret_cast<const flatbuffers::TextOptions*>(options);
    // Evaluation stops at the first failure, so no accessor runs on a null table or on one whose
    // offsets have not been proved. An empty text or font name is accepted; an absent one is not.
    return textOptions && textOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, textOptions->widgetOptions())
           && textOptions->text() && textOptions->fontName();
}

void TextReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* label = dynamic_cast<Text*>(widget);
    if (!label)
        return;
    // The base reader handles the keys that widgets share, and runs before the text's own keys so
    // that these can override it.
    WidgetReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    label->setTouchScaleChangeEnabled(json->getBooleanValue(options, "touchScaleEnable"));
    // The text comes last: a text renders again at every change of its font or area, and a
    // new one is empty, which costs nothing to render.
    label->setFontSize(json->getIntValue(options, "fontSize", kDefaultFontSize));
    label->setFontName(resolveFontName(json->getStringValue(options, "fontName", "")));
    // One side alone is ignored: areaWidth 200 without areaHeight leaves the label's area as it
    // was.
    if (json->checkObjectExist(options, "areaWidth")
        && json->checkObjectExist(options, "areaHeight"))
        label->setTextAreaSize(kite::Size(json->getFloatValue(options, "areaWidth"),
                                          json->getFloatValue(options, "areaHeight")));
    // Tested first because a missing key must keep the label's alignment. Reading it without the
    // test would set an alignment the file never gave.
    if (json->checkObjectExist(options, "hAlignment"))
        label->setTextHorizontalAlignment(
            static_cast<TextHAlignment>(json->getIntValue(options, "hAlignment")));
    if (json->checkObjectExist(options, "vAlignment"))
        label->setTextVerticalAlignment(
            static_cast<TextVAlignment>(json->getIntValue(options, "vAlignment")));
    label->setString(json->getStringValue(options, "text", kDefaultText));
    readJsonColorProperties(widget, options);
}

void TextReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                      const stExpCsbNode* options)
{
    auto* label = dynamic_cast<Text*>(widget);
    if (!label || !loader || !options)
        return;
    beginBinaryProps(widget);
    // The text is set after the walk, for the reason the JSON form sets it last; the other keys
    // act at their place.
    std::optional<std::string> text;
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        // A child taken by the common or the colour reader ends here, so a key those two accept
        // never reaches the comparisons below.
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value))
            return;
        // Fetched for each child so that width and height can come separately and in either order.
        // From 0 x 0, an areaHeight of 50 gives 0 x 50, and an areaWidth of 200 then gives 200 x
        // 50.
        const kite::Size area = label->getTextAreaSize();
        if (is(key, "touchScaleEnable"))
            label->setTouchScaleChangeEnabled(textToBool(value));
        else if (is(key, "text"))
            text = value ? value : "";
        else if (is(key, "fontSize"))
            label->setFontSize(textToInt(value));
        else if (is(key, "fontName"))
            label->setFontName(resolveFontName(value ? value : ""));
        else if (is(key, "areaWidth"))
            label->setTextAreaSize(kite::Size(textToFloat(value), area.height));
        else if (is(key, "areaHeight"))
            label->setTextAreaSize(kite::Size(area.width, textToFloat(value)));
        else if (is(key, "hAlignment"))
            label->setTextHorizontalAlignment(static_cast<TextHAlignment>(textToInt(value)));
        else if (is(key, "vAlignment"))
            label->setTextVerticalAlignment(static_cast<TextVAlignment>(textToInt(value)));
    });
    // Tells a missing key from an empty one: without a text key the label keeps its string, while
    // a text key with no value clears it. If the key occurs twice, the last one counts.
    if (text)
        label->setString(*text);
    endBinaryProps(widget);
}

} // namespace studio
