#include "kite/editor-support/studio/LayoutReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/NineSliceValues.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Layout.h"

#include <tinyxml2.h>


namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo layoutReaderType("LayoutReader", &LayoutReader::createInstance);

const size_t kResourceChildren = 3;

// The background colours a JSON panel starts from; the panels of other classes join with them.
struct PanelColors
{
    kite::Color3B single = kite::Color3B(150, 200, 255);
    kite::Color3B start = kite::Color3B(255, 255, 255);
    kite::Color3B end = kite::Color3B(150, 200, 255);
};

kite::Color3B jsonColor(const rapidjson::Value& options, const char* red, const char* green,
                        const char* blue, const kite::Color3B& fallback)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    return kite::Color3B(CsbNodeReader::lowByte(json->getIntValue(options, red, fallback.r)),
                         CsbNodeReader::lowByte(json->getIntValue(options, green, fallback.g)),
                         CsbNodeReader::lowByte(json->getIntValue(options, blue, fallback.b)));
}

void setImage(kite::ui::Layout* panel, const std::string& path, int resourceType)
{
    panel->setBackGroundImage(path, static_cast<kite::ui::Widget::TextureSource>(resourceType));
}

// Element and attribute names compare exactly, as binary keys do.
constexpr auto is = &CsbNodeReader::isKey;

kite::Color3B xmlColor(const tinyxml2::XMLElement& element)
{
    auto byte = [&](const char* name) {
        return CsbNodeReader::lowByte(XmlValue::toInt(element.Attribute(name)));
    };
    return kite::Color3B(byte("R"), byte("G"), byte("B"));
}

kite::Color3B tableColor(const flatbuffers::Color* color)
{
    return color ? kite::Color3B(color->r(), color->g(), color->b()) : kite::Color3B(0, 0, 0);
}

flatbuffers::Color withOpaqueAlpha(const kite::Color3B& color)
{
    return flatbuffers::Color(255, color.r, color.g, color.b);
}

// A panel's own options as plain values. Every value starts where the editor's XML builder
// starts, so a table that lacks a field reads as if the editor had left it unset.
struct PanelOptionValues
{
    FileDataElement image;
    int resourceType = 0;
    bool clipping = false;
    kite::Color3B single = kite::Color3B(0, 0, 0);
    kite::Color3B start = kite::Color3B(0, 0, 0);
    kite::Color3B end = kite::Color3B(0, 0, 0);
    kite::Vec2 colorVector = kite::Vec2(0.0f, -0.5f);
    NineSliceValues nineSlice;
    int colorType = 0;
    uint8_t colorOpacity = 255;

    // A sprite-sheet image also lists its sheet with the converter, as a string of the builder.
    static PanelOptionValues fromXml(const tinyxml2::XMLElement& element,
                                     flatbuffers::FlatBufferBuilder& builder);
    static PanelOptionValues fromTable(const flatbuffers::LayoutOptions& options);
    flatbuffers::Offset<flatbuffers::LayoutOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const;

private:
    void readAttribute(const char* name, const char* value);
    void readImage(const tinyxml2::XMLElement& element, flatbuffers::FlatBufferBuilder& builder);
};

void PanelOptionValues::readAttribute(const char* name, const char* value)
{
    if (is(name, "ClipAble"))
        clipping = XmlValue::isTrue(value);
    else if (is(name, "ComboBoxIndex"))
        colorType = XmlValue::toInt(value);
    else if (is(name, "BackColorAlpha"))
        colorOpacity = CsbNodeReader::lowByte(XmlValue::toInt(value));
    else
        nineSlice.readXmlAttribute(name, value);
}

void PanelOptionValues::readImage(const tinyxml2::XMLElement& element,
                                  flatbuffers::FlatBufferBuilder& builder)
{
    CsdToFlatBuffersConverter* converter = CsdToFlatBuffersConverter::getInstance();
    image.read(&element, [&](const tinyxml2::XMLElement& fileData) {
        if (const char* type = fileData.Attribute("Type"))
            resourceType = converter->getResourceType(type);
        if (resourceType == 1)
            converter->addPlistFile(builder.CreateString(image.plist));
    });
}

PanelOptionValues PanelOptionValues::fromXml(const tinyxml2::XMLElement& element,
                                             flatbuffers::FlatBufferBuilder& builder)
{
    PanelOptionValues values;
    for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
         attribute = attribute->Next())
        values.readAttribute(attribute->Name(), attribute->Value());
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const char* name = child->Name();
        if (values.nineSlice.readXmlChild(*child))
            continue;
        if (is(name, "SingleColor"))
            values.single = xmlColor(*child);
        else if (is(name, "FirstColor"))
            values.start = xmlColor(*child);
        else if (is(name, "EndColor"))
            values.end = xmlColor(*child);
        else if (is(name, "ColorVector"))
            values.colorVector = kite::Vec2(XmlValue::toFloat(child->Attribute("ScaleX")),
                                            XmlValue::toFloat(child->Attribute("ScaleY")));
    }
    values.readImage(element, builder);
    return values;
}

PanelOptionValues PanelOptionValues::fromTable(const flatbuffers::LayoutOptions& options)
{
    PanelOptionValues values;
    if (const flatbuffers::ResourceData* image = options.backGroundImageData())
    {
        values.image.path = FileDataElement::textOf(image->path());
        values.image.plist = FileDataElement::textOf(image->plistFile());
        values.resourceType = image->resourceType();
    }
    values.clipping = options.clipAble();
    values.single = tableColor(options.bgColor());
    values.start = tableColor(options.bgStartColor());
    values.end = tableColor(options.bgEndColor());
    if (const flatbuffers::ColorVector* vector = options.colorVector())
        values.colorVector = kite::Vec2(vector->vectorX(), vector->vectorY());
    values.nineSlice.readTable(options.backGroundScale9Enable(), options.capInsets(),
                               options.scale9Size());
    values.colorType = options.colorType();
    values.colorOpacity = options.bgColorOpacity();
    return values;
}

flatbuffers::Offset<flatbuffers::LayoutOptions>
PanelOptionValues::write(flatbuffers::FlatBufferBuilder& builder,
                         flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
{
    const auto imageData = image.build(builder, resourceType);
    const flatbuffers::Color singleStruct = withOpaqueAlpha(single);
    const flatbuffers::Color startStruct = withOpaqueAlpha(start);
    const flatbuffers::Color endStruct = withOpaqueAlpha(end);
    const flatbuffers::ColorVector vectorStruct(colorVector.x, colorVector.y);
    const flatbuffers::CapInsets insetsStruct = nineSlice.insetsStruct();
    const flatbuffers::FlatSize scale9Struct = nineSlice.sizeStruct();
    return flatbuffers::CreateLayoutOptions(
        builder, widgetOptions, imageData, clipping, &singleStruct, &startStruct, &endStruct,
        colorType, colorOpacity, &vectorStruct, &insetsStruct, &scale9Struct, nineSlice.enabled);
}

} // namespace

flatbuffers::Offset<flatbuffers::Table>
LayoutReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                           flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<PanelOptionValues>("LayoutReader", objectData, builder);
}

void LayoutReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target =
        ClassOptions::target<kite::ui::Layout, PanelOptionValues, flatbuffers::LayoutOptions>(
            node, options, "LayoutReader: panel options need a panel");
    kite::ui::Layout* panel = target.widget;
    if (!panel)
        return;
    const PanelOptionValues& values = target.values;
    const flatbuffers::WidgetOptions* widgetOptions = target.common;

    panel->setClippingEnabled(values.clipping);
    panel->setBackGroundImageScale9Enabled(values.nineSlice.enabled);
    panel->setBackGroundColorVector(values.colorVector);
    panel->setBackGroundColorType(
        static_cast<kite::ui::Layout::BackGroundColorType>(values.colorType));
    panel->setBackGroundColor(values.start, values.end);
    panel->setBackGroundColor(values.single);
    panel->setBackGroundColorOpacity(values.colorOpacity);
    if (!values.image.path.empty())
        loadImageOrMarkMissing(
            panel, values.image.path, values.image.plist, values.resourceType,
            [panel](const std::string& path, int resourceType) {
                setImage(panel, path, resourceType);
            },
            EmptyPath::Unmarked);

    const WidgetOptionValues common = WidgetOptionValues::fromTable(widgetOptions);
    panel->setColor(kite::Color3B(common.color.r, common.color.g, common.color.b));
    panel->setOpacity(common.alpha);
    applyCommonOptions(panel, widgetOptions);
    if (values.nineSlice.enabled)
    {
        panel->setBackGroundImageCapInsets(values.nineSlice.capInsets);
        panel->setContentSize(values.nineSlice.size);
    }
    else if (!panel->isIgnoreContentAdaptWithSize())
        panel->setContentSize(common.size);
}

kite::Node* LayoutReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<kite::ui::Layout>(*this, options);
}

bool LayoutReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options)
{
    const auto* layoutOptions = reinterpret_cast<const flatbuffers::LayoutOptions*>(options);
    if (!layoutOptions || !layoutOptions->Verify(verifier)
        || !WidgetOptionsCheck::passes(verifier, layoutOptions->widgetOptions()))
        return false;
    const flatbuffers::ResourceData* image = layoutOptions->backGroundImageData();
    return layoutOptions->bgColor() && layoutOptions->bgStartColor() && layoutOptions->bgEndColor()
           && layoutOptions->colorVector() && layoutOptions->capInsets()
           && layoutOptions->scale9Size() && image && image->path() && image->plistFile();
}

void LayoutReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* panel = dynamic_cast<kite::ui::Layout*>(widget);
    if (!panel)
        return;
    WidgetReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    panel->setContentSize(jsonSize(options));
    panel->setClippingEnabled(json->getBooleanValue(options, "clipAble"));
    const bool scale9 = json->getBooleanValue(options, "backGroundScale9Enable");
    panel->setBackGroundImageScale9Enabled(scale9);

    const PanelColors defaults;
    const kite::Color3B single =
        jsonColor(options, "bgColorR", "bgColorG", "bgColorB", defaults.single);
    const kite::Color3B start =
        jsonColor(options, "bgStartColorR", "bgStartColorG", "bgStartColorB", defaults.start);
    const kite::Color3B end =
        jsonColor(options, "bgEndColorR", "bgEndColorG", "bgEndColorB", defaults.end);
    panel->setBackGroundColorVector(kite::Vec2(json->getFloatValue(options, "vectorX"),
                                               json->getFloatValue(options, "vectorY", -0.5f)));
    const int colorOpacity = json->getIntValue(options, "bgColorOpacity", 100);
    panel->setBackGroundColorType(static_cast<kite::ui::Layout::BackGroundColorType>(
        json->getIntValue(options, "colorType", 1)));
    panel->setBackGroundColor(start, end);
    panel->setBackGroundColor(single);
    panel->setBackGroundColorOpacity(CsbNodeReader::lowByte(colorOpacity));

    const rapidjson::Value& image = json->getSubDictionary(options, "backGroundImageData");
    const int resourceType = json->getIntValue(image, "resourceType");
    setImage(panel, resourcePathFromJson(image, "path", resourceType), resourceType);
    if (scale9)
        panel->setBackGroundImageCapInsets(jsonCapInsets(options, 1.0f));
    panel->setLayoutType(
        static_cast<kite::ui::Layout::LayoutType>(json->getIntValue(options, "layoutType")));
    panel->setBackGroundImageColor(
        jsonColor(options, "colorR", "colorG", "colorB", kite::Color3B(255, 255, 255)));
    panel->setBackGroundImageOpacity(
        CsbNodeReader::lowByte(json->getIntValue(options, "opacity", 255)));
    readJsonColorProperties(widget, options);
}

void LayoutReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                        const stExpCsbNode* options)
{
    auto* panel = dynamic_cast<kite::ui::Layout*>(widget);
    if (!panel || !loader || !options)
        return;
    WidgetReader::readBinaryProperties(widget, loader, options);
    beginBinaryProps(widget);
    kite::Color3B single(0, 0, 0);
    kite::Color3B start(0, 0, 0);
    kite::Color3B end(0, 0, 0);
    kite::Vec2 colorVector;
    kite::Rect capInsets;
    int layoutType = 0;
    int colorOpacity = panel->getBackGroundColorOpacity();
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value))
            return;
        if (CsbNodeReader::isKey(key, "adaptScreen"))
            _adaptScreenFlag = textToBool(value);
        else if (CsbNodeReader::isKey(key, "clipAble"))
            panel->setClippingEnabled(textToBool(value));
        else if (CsbNodeReader::isKey(key, "backGroundScale9Enable"))
            panel->setBackGroundImageScale9Enabled(textToBool(value));
        else if (CsbNodeReader::isKey(key, "bgColorR"))
            single.r = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgColorG"))
            single.g = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgColorB"))
            single.b = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgStartColorR"))
            start.r = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgStartColorG"))
            start.g = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgStartColorB"))
            start.b = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgEndColorR"))
            end.r = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgEndColorG"))
            end.g = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgEndColorB"))
            end.b = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "vectorX"))
            colorVector.x = textToFloat(value);
        else if (CsbNodeReader::isKey(key, "vectorY"))
            colorVector.y = textToFloat(value);
        else if (CsbNodeReader::isKey(key, "bgColorOpacity"))
            colorOpacity = textToInt(value);
        else if (CsbNodeReader::isKey(key, "colorType"))
            panel->setBackGroundColorType(
                static_cast<kite::ui::Layout::BackGroundColorType>(textToInt(value)));
        else if (CsbNodeReader::isKey(key, "backGroundImageData"))
        {
            // The type is the third child whatever its key; a shorter object has no image.
            if (child.getChildNum() < int(kResourceChildren))
                return;
            const int resourceType = textToInt(child.getChildArray(loader)[2].getValue(loader));
            setImage(panel, resourcePathFromBinary(loader, &child, resourceType), resourceType);
        }
        else if (readBinaryCapInset(key, value, capInsets))
            return;
        else if (CsbNodeReader::isKey(key, "layoutType"))
            layoutType = textToInt(value);
    });
    panel->setBackGroundColor(start, end);
    panel->setBackGroundColor(single);
    panel->setBackGroundColorVector(colorVector);
    panel->setBackGroundColorOpacity(CsbNodeReader::lowByte(colorOpacity));
    panel->setBackGroundImageColor(_pendingColor);
    panel->setBackGroundImageOpacity(CsbNodeReader::lowByte(_pendingOpacity));
    if (panel->isBackGroundImageScale9Enabled())
        panel->setBackGroundImageCapInsets(capInsets);
    panel->setLayoutType(static_cast<kite::ui::Layout::LayoutType>(layoutType));
    endBinaryProps(widget);
}

} // namespace studio
