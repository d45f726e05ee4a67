/*
 * Moves a text field's options between the editor's XML, a FlatBuffers table, JSON, binary JSON
 * and a live widget. On the table path TextFieldOptionValues stands in the middle: it is filled
 * from XML and written out as a table, or filled from a table and applied by
 * setPropsWithFlatBuffers. The JSON and binary JSON methods do without it and call the widget's
 * setters as they read. The table is checked separately by verifyOptions, which has to come before
 * applying, because applying follows the table's strings without testing them.
 */
#include "kite/editor-support/studio/TextFieldReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/TextReader.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/text/Label.h"
#include "kite/ui/TextField.h"

#include <tinyxml2.h>

namespace studio {

namespace {

// Nothing else here refers to this object: its construction during static initialisation is what
// ties the name to the factory function. createOptionsWithFlatBuffers passes the same name on, so
// the two strings have to stay equal.
const kite::ObjectFactory::TypeInfo textFieldReaderType("TextFieldReader",
                                                        &TextFieldReader::createInstance);

using kite::ui::TextField;
// XML attribute names and binary keys are both compared through this one function, so they match
// by the same rule.
constexpr auto is = &CsbNodeReader::isKey;

// The XML and JSON paths fall back to these three values. The binary path does not use them: there
// a key that is absent calls no setter.
const int kDefaultFontSize = 20;
const int kDefaultMaxLength = 10;
const char* const kDefaultPasswordStyle = "*";

// A text field's own options as plain values, starting where the editor's XML builder starts.
struct TextFieldOptionValues
{
    // Kept apart from fontName because both may be given. When applied, the name is set first and
    // the resource's path replaces it if the resource loads.
    ImageResource font;
    std::string fontName;
    int fontSize = kDefaultFontSize;
    std::string text;
    std::string placeHolder = "Text Field";
    bool passwordEnabled = false;
    std::string passwordStyleText = kDefaultPasswordStyle;
    bool maxLengthEnabled = false;
    int maxLength = kDefaultMaxLength;
    bool isCustomSize = false;

    // Attributes may come in any order, and one that is absent leaves its member at the default.
    // An element with only FontSize="32" gives size 32, the placeholder "Text Field" and a limit
    // of 10 that is not enabled. The builder is unnamed because nothing here needs it.
    static TextFieldOptionValues fromXml(const tinyxml2::XMLElement& element,
                                         flatbuffers::FlatBufferBuilder&)
    {
        TextFieldOptionValues values;
        for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
            values.readAttribute(attribute->Name(), attribute->Value());
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (is(child->Name(), "FontResource"))
                values.font.readFileXml(*child);
        return values;
    }

    // Every member is overwritten, so none of the defaults above survives: a number the table
    // leaves out comes back as the table's own default, not as 20 or 10. A member added to the
    // struct needs a line here, in write and in readAttribute, or its value is lost on the way.
    static TextFieldOptionValues fromTable(const flatbuffers::TextFieldOptions& options)
    {
        TextFieldOptionValues values;
        values.font = ImageResource::fromTable(options.fontResource());
        values.fontName = FileDataElement::textOf(options.fontName());
        values.fontSize = options.fontSize();
        values.text = FileDataElement::textOf(options.text());
        values.placeHolder = FileDataElement::textOf(options.placeHolder());
        values.passwordEnabled = options.passwordEnabled();
        values.passwordStyleText = FileDataElement::textOf(options.passwordStyleText());
        values.maxLengthEnabled = options.maxLengthEnabled();
        values.maxLength = options.maxLength();
        values.isCustomSize = options.isCustomSize();
        return values;
    }

    flatbuffers::Offset<flatbuffers::TextFieldOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // FlatBuffers cannot build a string or another table while a table is open, so the font
        // data and the four strings are finished first and only their offsets go into the call
        // below.
        const auto fontData = font.build(builder);
        const auto fontNameString = builder.CreateString(fontName);
        const auto textString = builder.CreateString(text);
        const auto placeHolderString = builder.CreateString(placeHolder);
        const auto passwordStyleString = builder.CreateString(passwordStyleText);
        // The arguments go by position, and bool converts to int without complaint, so two swapped
        // ones could still compile. The two zeros fill parameters for which this struct has no
        // member.
        return flatbuffers::CreateTextFieldOptions(builder, widgetOptions, fontData, fontNameString,
                                                   fontSize, textString, placeHolderString,
                                                   passwordEnabled, passwordStyleString,
                                                   maxLengthEnabled, maxLength, 0, 0, isCustomSize);
    }

private:
    // At most one branch runs for an attribute, and a name that matches none is passed over
    // without an error. Text is copied into the strings, so the values do not depend on the XML
    // document staying alive.
    void readAttribute(const char* name, const char* value)
    {
        if (is(name, "PlaceHolderText"))
            placeHolder = value;
        else if (is(name, "LabelText"))
            text = value;
        else if (is(name, "FontSize"))
            fontSize = XmlValue::toInt(value);
        else if (is(name, "FontName"))
            fontName = value;
        else if (is(name, "MaxLengthEnable"))
            maxLengthEnabled = XmlValue::isTrue(value);
        else if (is(name, "MaxLengthText"))
            maxLength = XmlValue::toInt(value);
        else if (is(name, "PasswordEnable"))
            passwordEnabled = XmlValue::isTrue(value);
        else if (is(name, "PasswordStyleText"))
            passwordStyleText = value;
        else if (is(name, "IsCustomSize"))
            isCustomSize = XmlValue::isTrue(value);
    }
};

} // namespace

flatbuffers::Offset<flatbuffers::Table>
TextFieldReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                              flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<TextFieldOptionValues>("TextFieldReader", objectData, builder);
}

void TextFieldReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    // The references taken below point into this local, so it has to stay a named variable for the
    // whole method.
    const auto target =
        ClassOptions::target<TextField, TextFieldOptionValues, flatbuffers::TextFieldOptions>(
            node, options, "TextFieldReader: text field options need a text field");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const field = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    // The widget is null when the node is not a text field, and then nothing is changed, not even
    // the common options.
    if (!field)
        return;
    field->setPlaceHolder(values.placeHolder);
    field->setString(values.text);
    field->setFontSize(values.fontSize);
    // Set before the font resource is tried, so that this name is what remains when the resource
    // cannot be found.
    field->setFontName(values.fontName);
    field->setMaxLengthEnabled(values.maxLengthEnabled);
    // A stored limit reaches the widget only when the switch is on: with maxLengthEnabled false
    // and maxLength 10, the 10 is dropped. The password style below follows the same rule.
    if (values.maxLengthEnabled)
        field->setMaxLength(values.maxLength);
    field->setPasswordEnabled(values.passwordEnabled);
    if (values.passwordEnabled)
        field->setPasswordStyleText(values.passwordStyleText.c_str());
    // The callback gets its own copy of the widget pointer and ignores the second argument, as
    // only the path matters for a font.
    values.font.loadOrMarkMissing(
        field, [target = field](const std::string& path, int) { target->setFontName(path); });
    // The common options are applied after the field's own, so where both touch the same property
    // the common one stands.
    applyCommonOptions(field, widgetOptions);
    field->setUnifySizeEnabled(false);
    // The editor sizes every field itself, whatever the custom-size flag says.
    field->ignoreContentAdaptWithSize(false);
    // The renderer is handed out as a general node, so its type is tested; a renderer that is not
    // a label is left as it is.
    if (auto* label = dynamic_cast<kite::Label*>(field->getVirtualRenderer()))
        label->setLineBreakWithoutSpace(true);
    // Comes last, once adapting to the content is off and the common options are in, so that no
    // later step here can replace the size.
    field->setContentSize(WidgetOptionValues::fromTable(widgetOptions).size);
}

kite::Node* TextFieldReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<TextField>(*this, options);
}

bool TextFieldReader::verifyOptions(flatbuffers::Verifier& verifier,
                                    const flatbuffers::Table* options)
{
    // Only the pointer's type changes here. A FlatBuffers table is read in place from its buffer,
    // and nothing is read through this pointer until Verify has run.
    const auto* fieldOptions = reinterpret_cast<const flatbuffers::TextFieldOptions*>(options);
    // The order of the tests matters: null first, then Verify, which proves that the offsets stay
    // inside the buffer, and only then the accessors that follow those offsets. A string that is
    // present but empty passes; one that is absent fails the check.
    return fieldOptions && fieldOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, fieldOptions->widgetOptions())
           && fieldOptions->fontName() && fieldOptions->text() && fieldOptions->placeHolder()
           && fieldOptions->passwordStyleText();
}

void TextFieldReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    // The cast gives null both for a null widget and for one of another type, so a single test
    // covers the two.
    auto* field = dynamic_cast<TextField*>(widget);
    if (!field)
        return;
    // The shared widget keys go in first, so a setter below has the last word where the two
    // overlap.
    WidgetReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    // A missing placeHolder keeps the one the field already has, whereas a missing text, just
    // below, is replaced by the fallback string.
    if (json->checkObjectExist(options, "placeHolder"))
        field->setPlaceHolder(json->getStringValue(options, "placeHolder", "input words here"));
    field->setString(json->getStringValue(options, "text", "Text Tield"));
    field->setFontSize(json->getIntValue(options, "fontSize", kDefaultFontSize));
    // Here the name is first looked up beside the UI file. The table and binary paths hand the
    // name to the field as written.
    field->setFontName(TextReader::resolveFontName(json->getStringValue(options, "fontName", "")));
    if (json->checkObjectExist(options, "touchSizeWidth")
        && json->checkObjectExist(options, "touchSizeHeight"))
        field->setTouchSize(kite::Size(json->getFloatValue(options, "touchSizeWidth"),
                                       json->getFloatValue(options, "touchSizeHeight")));
    // The switch decides whether the limit is read at all. With maxLengthEnable true and no
    // maxLength the limit becomes 10; with it false, a maxLength of 5 in the same object has no
    // effect.
    const bool maxLengthEnabled = json->getBooleanValue(options, "maxLengthEnable");
    field->setMaxLengthEnabled(maxLengthEnabled);
    if (maxLengthEnabled)
        field->setMaxLength(json->getIntValue(options, "maxLength", kDefaultMaxLength));
    const bool passwordEnabled = json->getBooleanValue(options, "passwordEnable");
    field->setPasswordEnabled(passwordEnabled);
    if (passwordEnabled)
        field->setPasswordStyleText(
            json->getStringValue(options, "passwordStyleText", kDefaultPasswordStyle));
    readJsonColorProperties(widget, options);
}

void TextFieldReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                           const stExpCsbNode* options)
{
    auto* field = dynamic_cast<TextField*>(widget);
    // Leaving has to happen before beginBinaryProps, so that a begin is never left without its
    // end.
    if (!field || !loader || !options)
        return;
    beginBinaryProps(widget);
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        // The shared keys get the first claim, then the colour keys, then this class's own. Each
        // return leaves only the lambda, so the walk goes on with the next child.
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value))
            return;
        // The value may be null, and the string setters need real text, so null becomes an empty
        // string for them. The number and flag conversions take the raw value.
        const char* text = value ? value : "";
        // Read anew for every child, because each side arrives under its own key and has to keep
        // what the other has set. From 0 x 0, a width of 120 gives 120 x 0, and a height of 40
        // after it gives 120 x 40.
        const kite::Size touch = field->getTouchSize();
        if (is(key, "placeHolder"))
            field->setPlaceHolder(text);
        else if (is(key, "text"))
            field->setString(text);
        else if (is(key, "fontSize"))
            field->setFontSize(textToInt(value));
        else if (is(key, "fontName"))
            field->setFontName(text);
        else if (is(key, "touchSizeWidth"))
            field->setTouchSize(kite::Size(textToFloat(value), touch.height));
        else if (is(key, "touchSizeHeight"))
            field->setTouchSize(kite::Size(touch.width, textToFloat(value)));
        else if (is(key, "maxLengthEnable"))
            field->setMaxLengthEnabled(textToBool(value));
        else if (is(key, "maxLength"))
            field->setMaxLength(textToInt(value));
        else if (is(key, "passwordEnable"))
            field->setPasswordEnabled(textToBool(value));
        else if (is(key, "passwordStyleText"))
            field->setPasswordStyleText(text);
    });
    // Closes what beginBinaryProps opened, and has to wait until the last child has been read.
    endBinaryProps(widget);
}

} // namespace studio
