#include "kite/editor-support/studio/LayoutReader.h"

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Layout.h"

#include <cstring>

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

} // namespace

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
        panel->setBackGroundImageCapInsets(kite::Rect(
            json->getFloatValue(options, "capInsetsX"), json->getFloatValue(options, "capInsetsY"),
            json->getFloatValue(options, "capInsetsWidth", 1.0f),
            json->getFloatValue(options, "capInsetsHeight", 1.0f)));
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
        else if (CsbNodeReader::isKey(key, "capInsetsX"))
            capInsets.origin.x = textToFloat(value);
        else if (CsbNodeReader::isKey(key, "capInsetsY"))
            capInsets.origin.y = textToFloat(value);
        else if (CsbNodeReader::isKey(key, "capInsetsWidth"))
            capInsets.size.width = textToFloat(value);
        else if (CsbNodeReader::isKey(key, "capInsetsHeight"))
            capInsets.size.height = textToFloat(value);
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
