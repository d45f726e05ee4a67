/*
 * Builds buttons from three kinds of data, and writes the table that one of them is read from. An
 * editor XML element becomes a ButtonOptionValues, which is written as a FlatBuffers table; later
 * that table is verified, read back into the same struct and applied to a button. JSON and binary
 * JSON skip the struct and set the button directly. In each path the shared widget properties and
 * the button's own ones interleave, and the order matters where a later call replaces a size or
 * font set earlier.
 */
#include "kite/editor-support/studio/ButtonReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/NineSliceValues.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Button.h"

#include <tinyxml2.h>

namespace studio {

namespace {

// Registration happens while static objects are initialised, so nothing refers to this variable by
// name. The string must match the reader name that a loader asks the factory for.
const kite::ObjectFactory::TypeInfo buttonReaderType("ButtonReader", &ButtonReader::createInstance);

using kite::ui::Button;
// Compares a name from the file with a key; the readers below chain it, so the first matching key
// wins.
constexpr auto is = &CsbNodeReader::isKey;
// Ties a button to one of its texture loading methods, giving a callable that takes a path and a
// resource type.
constexpr auto loaderOf = &ImageResource::loaderOf<Button>;

// Used by the JSON path when the file has no "fontSize" key.
const float kJsonFontSize = 14.0f;

// A button's own options as plain values. Every value starts where the editor's XML builder
// starts, so a table that lacks a field reads as if the editor had left it unset.
struct ButtonOptionValues
{
    ImageResource normal;
    ImageResource pressed;
    ImageResource disabled;
    ImageResource font;
    std::string text;
    std::string fontName;
    int fontSize = 14;
    kite::Color3B textColor = kite::Color3B(255, 255, 255);
    NineSliceValues nineSlice;
    bool displayState = true;

    static ButtonOptionValues fromXml(const tinyxml2::XMLElement& element,
                                      flatbuffers::FlatBufferBuilder& builder);
    static ButtonOptionValues fromTable(const flatbuffers::ButtonOptions& options);
    flatbuffers::Offset<flatbuffers::ButtonOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const;

private:
    void readAttribute(const char* name, const char* value);
};

// Takes one XML attribute. An unknown name changes nothing, so attributes meant for the common
// widget options can pass through here harmlessly.
void ButtonOptionValues::readAttribute(const char* name, const char* value)
{
    // The nine-slice values look first and report whether the attribute was theirs; one they take
    // is not compared with the button's own names.
    if (nineSlice.readXmlAttribute(name, value))
        return;
    if (is(name, "ButtonText"))
        text = value;
    else if (is(name, "FontSize"))
        fontSize = XmlValue::toInt(value);
    else if (is(name, "FontName"))
        fontName = value;
    else if (is(name, "DisplayState"))
        displayState = XmlValue::isTrue(value);
}

// Attributes are read before child elements, and both in document order, so a repeated child such
// as a second TextColor replaces the first. Parts the element lacks keep the struct's initial
// values.
ButtonOptionValues ButtonOptionValues::fromXml(const tinyxml2::XMLElement& element,
                                               flatbuffers::FlatBufferBuilder& builder)
{
    ButtonOptionValues values;
    for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
         attribute = attribute->Next())
        values.readAttribute(attribute->Name(), attribute->Value());
    const ImageResource::TypeFromText typeFromText = &ImageResource::typeFromConverter;
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const char* name = child->Name();
        if (values.nineSlice.readXmlChild(*child))
            continue;
        // The three images are given the builder along with the element, while the font is read
        // without it.
        if (is(name, "TextColor"))
            values.textColor =
                kite::Color3B(CsbNodeReader::lowByte(XmlValue::toInt(child->Attribute("R"))),
                              CsbNodeReader::lowByte(XmlValue::toInt(child->Attribute("G"))),
                              CsbNodeReader::lowByte(XmlValue::toInt(child->Attribute("B"))));
        else if (is(name, "DisabledFileData"))
            values.disabled.readImageXml(*child, typeFromText, builder);
        else if (is(name, "PressedFileData"))
            values.pressed.readImageXml(*child, typeFromText, builder);
        else if (is(name, "NormalFileData"))
            values.normal.readImageXml(*child, typeFromText, builder);
        else if (is(name, "FontResource"))
            // A font is no sprite sheet: it never joins the document's texture list.
            values.font.readXml(*child, typeFromText);
    }
    return values;
}

// The way back from write. Apart from the colour, absent parts are left to the helpers, which are
// handed the table's pointers as they are.
ButtonOptionValues ButtonOptionValues::fromTable(const flatbuffers::ButtonOptions& options)
{
    ButtonOptionValues values;
    values.normal = ImageResource::fromTable(options.normalData());
    values.pressed = ImageResource::fromTable(options.pressedData());
    values.disabled = ImageResource::fromTable(options.disabledData());
    values.font = ImageResource::fromTable(options.fontResource());
    values.text = FileDataElement::textOf(options.text());
    values.fontName = FileDataElement::textOf(options.fontName());
    values.fontSize = options.fontSize();
    // A table without a colour leaves the title white. The stored alpha is not read, since Color3B
    // has no place for it.
    if (const flatbuffers::Color* color = options.textColor())
        values.textColor = kite::Color3B(color->r(), color->g(), color->b());
    values.nineSlice.readTable(options.scale9Enable(), options.capInsets(), options.scale9Size());
    values.displayState = options.displayState();
    return values;
}

// FlatBuffers cannot build a string or table while another table is open, so the images, the font
// and both strings are finished first and only their offsets go into CreateButtonOptions.
flatbuffers::Offset<flatbuffers::ButtonOptions>
ButtonOptionValues::write(flatbuffers::FlatBufferBuilder& builder,
                          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
{
    const auto normalData = normal.build(builder);
    const auto pressedData = pressed.build(builder);
    const auto disabledData = disabled.build(builder);
    const auto fontData = font.build(builder);
    const auto textString = builder.CreateString(text);
    const auto fontNameString = builder.CreateString(fontName);
    // Structs are copied into the table itself, so locals passed by pointer are enough. Alpha
    // comes first in this struct and is written as 255: a red title is stored as 255, 255, 0, 0.
    const flatbuffers::Color colorStruct(255, textColor.r, textColor.g, textColor.b);
    const flatbuffers::CapInsets insetsStruct = nineSlice.insetsStruct();
    const flatbuffers::FlatSize sizeStruct = nineSlice.sizeStruct();
    return flatbuffers::CreateButtonOptions(builder, widgetOptions, normalData, pressedData,
                                            disabledData, fontData, textString, fontNameString,
                                            fontSize, &colorStruct, &insetsStruct, &sizeStruct,
                                            nineSlice.enabled, displayState);
}

} // namespace

flatbuffers::Offset<flatbuffers::Table>
ButtonReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                           flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<ButtonOptionValues>("ButtonReader", objectData, builder);
}

void ButtonReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    // Gives the button, its decoded values and the common widget options together; the widget is
    // null when the node and options cannot be used, and nothing is applied then.
    const auto target =
        ClassOptions::target<Button, ButtonOptionValues, flatbuffers::ButtonOptions>(
            node, options, "ButtonReader: button options need a button");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const button = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    if (!button)
        return;

    button->setScale9Enabled(values.nineSlice.enabled);
    values.normal.loadOrMarkMissing(button, loaderOf(button, &Button::loadTextureNormal));
    values.pressed.loadOrMarkMissing(button, loaderOf(button, &Button::loadTexturePressed));
    values.disabled.loadOrMarkMissing(button, loaderOf(button, &Button::loadTextureDisabled));
    button->setTitleText(values.text);
    button->setTitleColor(values.textColor);
    button->setTitleFontSize(static_cast<float>(values.fontSize));
    // Set before the font file is tried, so the named font remains when there is no font file to
    // load, and a file that loads replaces it.
    button->setTitleFontName(values.fontName);
    // A font is a file beside the game's resources, whatever type the editor wrote for it.
    ImageResource fontFile = values.font;
    fontFile.resourceType = 0;
    // The callback's second argument is the resource type, which a font name setter has no use
    // for.
    fontFile.loadOrMarkMissing(button, [target = button](const std::string& path, int) {
        target->setTitleFontName(path);
    });
    applyDisplayState(button, values.displayState);
    applyCommonOptions(button, widgetOptions);
    // The size is set last, after the common options, so that nothing in this method replaces it.
    // A nine-sliced button takes the size stored with its insets, a plain one the size in the
    // common options.
    if (values.nineSlice.enabled)
    {
        // Both automatic sizing settings are switched off before the stored size is given to the
        // button.
        button->setUnifySizeEnabled(false);
        button->ignoreContentAdaptWithSize(false);
        button->setCapInsets(values.nineSlice.capInsets);
        button->setContentSize(values.nineSlice.size);
    }
    else
        button->setContentSize(WidgetOptionValues::fromTable(widgetOptions).size);
}

kite::Node* ButtonReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<Button>(*this, options);
}

bool ButtonReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options)
{
    // The cast reads nothing, so it may come before the checks. The order of the conditions below
    // matters: Verify has to accept the table before any accessor follows an offset in it. Verify
    // lets optional fields be absent, which is why presence is tested separately.
    const auto* buttonOptions = reinterpret_cast<const flatbuffers::ButtonOptions*>(options);
    return buttonOptions && buttonOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, buttonOptions->widgetOptions())
           && ImageResource::isComplete(buttonOptions->normalData())
           && ImageResource::isComplete(buttonOptions->pressedData())
           && ImageResource::isComplete(buttonOptions->disabledData())
           && ImageResource::isComplete(buttonOptions->fontResource()) && buttonOptions->text()
           && buttonOptions->fontName() && buttonOptions->textColor() && buttonOptions->capInsets()
           && buttonOptions->scale9Size();
}

void ButtonReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* button = dynamic_cast<Button*>(widget);
    if (!button)
        return;
    // The base class goes first, so the button's own size and title are set on top of the common
    // properties.
    WidgetReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const bool scale9 = json->getBooleanValue(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    ImageResource::fromJson(options, "normalData")
        .loadInto(loaderOf(button, &Button::loadTextureNormal));
    ImageResource::fromJson(options, "pressedData")
        .loadInto(loaderOf(button, &Button::loadTexturePressed));
    ImageResource::fromJson(options, "disabledData")
        .loadInto(loaderOf(button, &Button::loadTextureDisabled));
    // Insets and size are read only for a nine-sliced button. With scale9Width 120 but no
    // scale9Height, the button keeps the size the common properties gave it.
    if (scale9)
    {
        button->setCapInsets(jsonCapInsets(options, 0.0f));
        if (json->checkObjectExist(options, "scale9Width")
            && json->checkObjectExist(options, "scale9Height"))
            button->setContentSize(kite::Size(json->getFloatValue(options, "scale9Width"),
                                              json->getFloatValue(options, "scale9Height")));
    }
    // Without a "text" key the title is left as it is, unlike the colour, size and font below,
    // which fall back to defaults.
    if (const char* text = json->getStringValue(options, "text"))
        button->setTitleText(text);
    // Each channel has its own default: a file with only textColorR, set to 0, gives the title 0,
    // 255, 255.
    button->setTitleColor(
        kite::Color3B(CsbNodeReader::lowByte(json->getIntValue(options, "textColorR", 255)),
                      CsbNodeReader::lowByte(json->getIntValue(options, "textColorG", 255)),
                      CsbNodeReader::lowByte(json->getIntValue(options, "textColorB", 255))));
    button->setTitleFontSize(
        static_cast<float>(json->getIntValue(options, "fontSize", int(kJsonFontSize))));
    button->setTitleFontName(json->getStringValue(options, "fontName", ""));
    readJsonColorProperties(widget, options);
}

void ButtonReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                        const stExpCsbNode* options)
{
    auto* button = dynamic_cast<Button*>(widget);
    // Nothing is touched unless the widget is a button and both the loader and the record are
    // there.
    if (!button || !loader || !options)
        return;
    WidgetReader::readBinaryProperties(widget, loader, options);
    beginBinaryProps(widget);
    // The file spreads a colour, the insets and a size over separate keys in no guaranteed order.
    // Their parts are gathered here during the walk and set as whole values after it.
    kite::Color3B titleColor(255, 255, 255);
    kite::Rect capInsets;
    kite::Size scale9Size;
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        // Returning leaves only this child; the walk goes on with the next. Common and colour keys
        // are taken out first, so the chain below sees just the button's own.
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value))
            return;
        // The image keys hand over the child record itself rather than its value, since a resource
        // is made of several entries.
        if (is(key, "scale9Enable"))
            button->setScale9Enabled(textToBool(value));
        else if (is(key, "normalData"))
            ImageResource::fromBinary(loader, child)
                .loadInto(loaderOf(button, &Button::loadTextureNormal));
        else if (is(key, "pressedData"))
            ImageResource::fromBinary(loader, child)
                .loadInto(loaderOf(button, &Button::loadTexturePressed));
        else if (is(key, "disabledData"))
            ImageResource::fromBinary(loader, child)
                .loadInto(loaderOf(button, &Button::loadTextureDisabled));
        else if (is(key, "text"))
            button->setTitleText(value);
        else if (readBinaryCapInset(key, value, capInsets))
            return;
        else if (is(key, "scale9Width"))
            scale9Size.width = textToFloat(value);
        else if (is(key, "scale9Height"))
            scale9Size.height = textToFloat(value);
        else if (is(key, "textColorR"))
            titleColor.r = CsbNodeReader::lowByte(textToInt(value));
        else if (is(key, "textColorG"))
            titleColor.g = CsbNodeReader::lowByte(textToInt(value));
        else if (is(key, "textColorB"))
            titleColor.b = CsbNodeReader::lowByte(textToInt(value));
        else if (is(key, "fontSize"))
            button->setTitleFontSize(textToFloat(value));
        else if (is(key, "fontName"))
            button->setTitleFontName(value);
    });
    endBinaryProps(widget);
    // The button is asked, not the file, so nine-slicing that was already on counts even without a
    // "scale9Enable" key. Insets or sizes the file leaves out keep the initial values of the
    // locals above.
    if (button->isScale9Enabled())
    {
        button->setCapInsets(capInsets);
        button->setContentSize(scale9Size);
    }
    // Set even when the file names no colour: channels that were not read stay at 255, so the
    // title becomes white.
    button->setTitleColor(titleColor);
}

} // namespace studio
