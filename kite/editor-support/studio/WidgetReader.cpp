#include "kite/editor-support/studio/WidgetReader.h"

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/text/Label.h"
#include "kite/ui/LayoutComponent.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "kite/ui/Widget.h"

#include <cstring>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo widgetReaderType("WidgetReader", &WidgetReader::createInstance);

const int kLinearParameter = 1;
const int kRelativeParameter = 2;
const size_t kShortestBinaryPath = 3;

std::string folderOfUiFile()
{
    GUIReader* reader = GUIReader::getInstance();
    return reader ? reader->getFilePath() : "";
}

// What a frame that is not in the cache lacks: the plist itself, or the texture it names when
// that texture is not there; empty when both exist.
std::string missingPartOfFrame(const std::string& plistFile)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    if (!files->isFileExist(plistFile))
        return plistFile;
    const kite::ValueMap plist = files->getValueMapFromFile(plistFile);
    const auto metadata = plist.find("metadata");
    if (metadata == plist.end() || metadata->second.getType() != kite::Value::Type::MAP)
        return "";
    const kite::ValueMap& fields = metadata->second.asValueMap();
    const auto texture = fields.find("textureFileName");
    const std::string textureName =
        texture == fields.end() ? std::string() : texture->second.asString();
    return files->isFileExist(textureName) ? "" : textureName;
}

} // namespace

flatbuffers::Offset<flatbuffers::Table>
WidgetReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                           flatbuffers::FlatBufferBuilder* builder)
{
    if (!objectData || !builder)
    {
        kite::log("WidgetReader: no %s to build widget options from",
                  objectData ? "builder" : "element");
        return 0;
    }
    return flatbuffers::Offset<flatbuffers::Table>(
        WidgetOptionValues::fromXml(*objectData).write(*builder).o);
}

void WidgetReader::applyCommonOptions(kite::ui::Widget* widget,
                                      const flatbuffers::WidgetOptions* options)
{
    if (WidgetReader* common = WidgetReader::getInstance())
        common->setPropsWithFlatBuffers(widget,
                                        reinterpret_cast<const flatbuffers::Table*>(options));
}

kite::Rect WidgetReader::jsonCapInsets(const rapidjson::Value& options, float sizeDefault)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    return kite::Rect(json->getFloatValue(options, "capInsetsX"),
                      json->getFloatValue(options, "capInsetsY"),
                      json->getFloatValue(options, "capInsetsWidth", sizeDefault),
                      json->getFloatValue(options, "capInsetsHeight", sizeDefault));
}

bool WidgetReader::readBinaryCapInset(const char* key, const char* value, kite::Rect& capInsets)
{
    if (CsbNodeReader::isKey(key, "capInsetsX"))
        capInsets.origin.x = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "capInsetsY"))
        capInsets.origin.y = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "capInsetsWidth"))
        capInsets.size.width = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "capInsetsHeight"))
        capInsets.size.height = textToFloat(value);
    else
        return false;
    return true;
}

void WidgetReader::applyDisplayState(kite::ui::Widget* widget, bool displayState)
{
    widget->setBright(displayState);
    widget->setEnabled(displayState);
}

void WidgetReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    auto* widget = dynamic_cast<kite::ui::Widget*>(node);
    if (!widget)
    {
        kite::log("WidgetReader: widget options need a widget");
        return;
    }
    const WidgetOptionValues values =
        WidgetOptionValues::fromTable(reinterpret_cast<const flatbuffers::WidgetOptions*>(options));
    widget->setCascadeColorEnabled(true);
    widget->setCascadeOpacityEnabled(true);
    widget->setAnchorPoint(kite::Vec2::ZERO);
    widget->setUnifySizeEnabled(true);
    widget->ignoreContentAdaptWithSize(values.ignoreSize);
    widget->setUnifySizeEnabled(false);
    widget->setLayoutComponentEnabled(true);
    widget->ignoreContentAdaptWithSize(false);
    widget->setContentSize(values.size);
    widget->setTag(values.tag);
    widget->setActionTag(values.actionTag);
    if (ObjectExtensionData* extension = ObjectExtensionData::create())
    {
        extension->setCustomProperty(values.customProperty);
        extension->setActionTag(values.actionTag);
        widget->setUserObject(extension);
    }
    widget->setTouchEnabled(values.touchEnabled);
    widget->setName(values.name);
    widget->setPosition(values.position);
    widget->setScaleX(values.scale.x);
    widget->setScaleY(values.scale.y);
    widget->setRotationSkewX(values.rotationSkew.x);
    widget->setRotationSkewY(values.rotationSkew.y);
    widget->setVisible(values.visible);
    widget->setLocalZOrder(values.zOrder);
    widget->setColor(kite::Color3B(values.color.r, values.color.g, values.color.b));
    widget->setOpacity(values.alpha);
    widget->setAnchorPoint(values.anchorPoint);
    widget->setFlippedX(values.flipX);
    widget->setFlippedY(values.flipY);
    widget->setCallbackType(values.callBackType);
    widget->setCallbackName(values.callBackName);
    if (values.hasLayoutComponent)
        values.layoutComponent.applyTo(widget);
}

kite::Node* WidgetReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    kite::ui::Widget* widget = kite::ui::Widget::create();
    if (widget)
        setPropsWithFlatBuffers(widget, options);
    return widget;
}

bool WidgetReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options)
{
    return WidgetOptionsCheck::passes(verifier,
                                      reinterpret_cast<const flatbuffers::WidgetOptions*>(options));
}

bool WidgetReader::loadImageOrMarkMissing(kite::Node* widget, const std::string& path,
                                          const std::string& plistFile, int resourceType,
                                          const ImageLoader& load, EmptyPath emptyPath)
{
    std::string missing;
    if (resourceType == 0)
    {
        if (kite::FileUtils::getInstance()->isFileExist(path))
        {
            load(path, resourceType);
            return true;
        }
        missing = path;
    }
    else if (resourceType == 1)
    {
        if (kite::SpriteFrameCache::getInstance()->getSpriteFrameByName(path))
        {
            load(path, resourceType);
            return true;
        }
        missing = missingPartOfFrame(plistFile);
    }
    if (path.empty() && emptyPath == EmptyPath::Unmarked)
        return false;
    addMarkerLabel(widget, missing + " missed");
    return false;
}

void WidgetReader::addMarkerLabel(kite::Node* widget, const std::string& text)
{
    if (!widget)
        return;
    kite::Label* marker = kite::Label::create();
    if (!marker)
        return;
    marker->setString(text);
    widget->addChild(marker);
}

int WidgetReader::textToInt(const char* text)
{
    return CsbNodeReader::toInt(text);
}

bool WidgetReader::textToBool(const char* text)
{
    return textToInt(text) == 1;
}

float WidgetReader::textToFloat(const char* text)
{
    return CsbNodeReader::toFloat(text);
}

void WidgetReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    if (!widget)
        return;
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    if (json->checkObjectExist(options, "ignoreSize"))
        widget->ignoreContentAdaptWithSize(json->getBooleanValue(options, "ignoreSize"));
    widget->setSizeType(
        static_cast<kite::ui::Widget::SizeType>(json->getIntValue(options, "sizeType")));
    widget->setPositionType(
        static_cast<kite::ui::Widget::PositionType>(json->getIntValue(options, "positionType")));
    widget->setSizePercent(kite::Vec2(json->getFloatValue(options, "sizePercentX"),
                                      json->getFloatValue(options, "sizePercentY")));
    widget->setPositionPercent(kite::Vec2(json->getFloatValue(options, "positionPercentX"),
                                          json->getFloatValue(options, "positionPercentY")));
    widget->setContentSize(jsonSize(options));
    widget->setTag(json->getIntValue(options, "tag"));
    widget->setActionTag(json->getIntValue(options, "actiontag"));
    widget->setTouchEnabled(json->getBooleanValue(options, "touchAble"));
    widget->setName(json->getStringValue(options, "name", "default"));
    widget->setPosition(
        kite::Vec2(json->getFloatValue(options, "x"), json->getFloatValue(options, "y")));
    widget->setScaleX(json->getFloatValue(options, "scaleX", 1.0f));
    widget->setScaleY(json->getFloatValue(options, "scaleY", 1.0f));
    widget->setRotation(json->getFloatValue(options, "rotation"));
    if (json->checkObjectExist(options, "visible"))
        widget->setVisible(json->getBooleanValue(options, "visible"));
    widget->setLocalZOrder(json->getIntValue(options, "ZOrder"));
    if (json->checkObjectExist(options, "layoutParameter"))
        readJsonLayoutParameter(widget, json->getSubDictionary(options, "layoutParameter"));
}

kite::Size WidgetReader::jsonSize(const rapidjson::Value& options)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    if (json->getBooleanValue(options, "adaptScreen"))
        return kite::WindowMetrics::ofWindow().sizeInPoints;
    return kite::Size(json->getFloatValue(options, "width"),
                      json->getFloatValue(options, "height"));
}

void WidgetReader::readJsonLayoutParameter(kite::ui::Widget* widget,
                                           const rapidjson::Value& parameter)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    kite::ui::LayoutParameter* layoutParameter = nullptr;
    const int type = json->getIntValue(parameter, "type");
    if (type == kRelativeParameter)
    {
        auto* relative = kite::ui::RelativeLayoutParameter::create();
        relative->setRelativeName(json->getStringValue(parameter, "relativeName", ""));
        relative->setRelativeToWidgetName(json->getStringValue(parameter, "relativeToName", ""));
        relative->setAlign(static_cast<kite::ui::RelativeLayoutParameter::Align>(
            json->getIntValue(parameter, "align")));
        layoutParameter = relative;
    }
    else if (type == kLinearParameter)
    {
        auto* linear = kite::ui::LinearLayoutParameter::create();
        linear->setGravity(static_cast<kite::ui::LinearLayoutParameter::Gravity>(
            json->getIntValue(parameter, "gravity")));
        layoutParameter = linear;
    }
    if (!layoutParameter)
        return;
    layoutParameter->setMargin(kite::ui::Margin(json->getFloatValue(parameter, "marginLeft"),
                                                json->getFloatValue(parameter, "marginTop"),
                                                json->getFloatValue(parameter, "marginRight"),
                                                json->getFloatValue(parameter, "marginDown")));
    widget->setLayoutParameter(layoutParameter);
}

void WidgetReader::readJsonColorProperties(kite::ui::Widget* widget,
                                           const rapidjson::Value& options)
{
    if (!widget)
        return;
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    if (json->checkObjectExist(options, "opacity"))
        widget->setOpacity(CsbNodeReader::lowByte(json->getIntValue(options, "opacity")));
    widget->setColor(
        kite::Color3B(CsbNodeReader::lowByte(json->getIntValue(options, "colorR", 255)),
                      CsbNodeReader::lowByte(json->getIntValue(options, "colorG", 255)),
                      CsbNodeReader::lowByte(json->getIntValue(options, "colorB", 255))));
    setAnchorPointFromJson(widget, options);
    widget->setFlippedX(json->getBooleanValue(options, "flipX"));
    widget->setFlippedY(json->getBooleanValue(options, "flipY"));
}

void WidgetReader::setAnchorPointFromJson(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const bool hasX = json->checkObjectExist(options, "anchorPointX");
    const bool hasY = json->checkObjectExist(options, "anchorPointY");
    if (!hasX && !hasY)
        return;
    const kite::Vec2 current = widget->getAnchorPoint();
    widget->setAnchorPoint(
        kite::Vec2(hasX ? json->getFloatValue(options, "anchorPointX") : current.x,
                   hasY ? json->getFloatValue(options, "anchorPointY") : current.y));
}

void WidgetReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                        const stExpCsbNode* options)
{
    if (!widget || !loader || !options)
        return;
    beginBinaryProps(widget);
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        readBinaryCommonKey(widget, loader, child, key);
    });
    endBinaryProps(widget);
}

void WidgetReader::beginBinaryProps(kite::ui::Widget* widget)
{
    _pendingPosition = widget->getPosition();
    _pendingColor = kite::Color3B(255, 255, 255);
    widget->setColor(_pendingColor);
    _pendingOpacity = widget->getOpacity();
    _pendingAnchorPoint = widget->getAnchorPoint();
    // One reader serves every widget of every file: without these a widget lacking "width" would
    // take the previous widget's size, and one window-sized panel every later widget's.
    _pendingWidth = widget->getContentSize().width;
    _pendingHeight = widget->getContentSize().height;
    _pendingSizePercent = widget->getSizePercent();
    _pendingPositionPercent = widget->getPositionPercent();
    _adaptScreenFlag = false;
}

void WidgetReader::endBinaryProps(kite::ui::Widget* widget)
{
    widget->setPositionPercent(_pendingPositionPercent);
    widget->setSizePercent(_pendingSizePercent);
    if (_adaptScreenFlag)
    {
        const kite::Size window = kite::WindowMetrics::ofWindow().sizeInPoints;
        _pendingWidth = window.width;
        _pendingHeight = window.height;
    }
    widget->setColor(_pendingColor);
    widget->setOpacity(CsbNodeReader::lowByte(_pendingOpacity));
    if (!widget->isIgnoreContentAdaptWithSize())
        widget->setContentSize(kite::Size(_pendingWidth, _pendingHeight));
    widget->setPosition(_pendingPosition);
    widget->setAnchorPoint(_pendingAnchorPoint);
}

bool WidgetReader::readBinaryCommonKey(kite::ui::Widget* widget, const CsbLoader* loader,
                                       const stExpCsbNode& child, const char* key)
{
    const char* value = child.getValue(loader);
    if (CsbNodeReader::isKey(key, "ignoreSize"))
        widget->ignoreContentAdaptWithSize(textToBool(value));
    else if (CsbNodeReader::isKey(key, "sizeType"))
        widget->setSizeType(static_cast<kite::ui::Widget::SizeType>(textToInt(value)));
    else if (CsbNodeReader::isKey(key, "positionType"))
        widget->setPositionType(static_cast<kite::ui::Widget::PositionType>(textToInt(value)));
    else if (CsbNodeReader::isKey(key, "sizePercentX"))
        _pendingSizePercent.x = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "sizePercentY"))
        _pendingSizePercent.y = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "positionPercentX"))
        _pendingPositionPercent.x = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "positionPercentY"))
        _pendingPositionPercent.y = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "width"))
        _pendingWidth = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "height"))
        _pendingHeight = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "tag"))
        widget->setTag(textToInt(value));
    else if (CsbNodeReader::isKey(key, "actiontag"))
        widget->setActionTag(textToInt(value));
    else if (CsbNodeReader::isKey(key, "touchAble"))
        widget->setTouchEnabled(textToBool(value));
    else if (CsbNodeReader::isKey(key, "name"))
        widget->setName(value[0] ? value : "default");
    else if (CsbNodeReader::isKey(key, "x"))
        _pendingPosition.x = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "y"))
        _pendingPosition.y = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "scaleX"))
        widget->setScaleX(textToFloat(value));
    else if (CsbNodeReader::isKey(key, "scaleY"))
        widget->setScaleY(textToFloat(value));
    else if (CsbNodeReader::isKey(key, "rotation"))
        widget->setRotation(textToFloat(value));
    else if (CsbNodeReader::isKey(key, "visible"))
        widget->setVisible(textToBool(value));
    else if (CsbNodeReader::isKey(key, "ZOrder"))
        widget->setLocalZOrder(textToInt(value));
    else if (CsbNodeReader::isKey(key, "layoutParameter"))
        readBinaryLayoutParameter(widget, loader, child);
    else
        return false;
    return true;
}

bool WidgetReader::readBinaryColorKey(kite::ui::Widget* widget, const char* key, const char* value)
{
    if (CsbNodeReader::isKey(key, "opacity"))
        _pendingOpacity = textToInt(value);
    else if (CsbNodeReader::isKey(key, "colorR"))
        _pendingColor.r = CsbNodeReader::lowByte(textToInt(value));
    else if (CsbNodeReader::isKey(key, "colorG"))
        _pendingColor.g = CsbNodeReader::lowByte(textToInt(value));
    else if (CsbNodeReader::isKey(key, "colorB"))
        _pendingColor.b = CsbNodeReader::lowByte(textToInt(value));
    else if (CsbNodeReader::isKey(key, "flipX"))
        widget->setFlippedX(textToBool(value));
    else if (CsbNodeReader::isKey(key, "flipY"))
        widget->setFlippedY(textToBool(value));
    else if (CsbNodeReader::isKey(key, "anchorPointX"))
        _pendingAnchorPoint.x = textToFloat(value);
    else if (CsbNodeReader::isKey(key, "anchorPointY"))
        _pendingAnchorPoint.y = textToFloat(value);
    else
        return false;
    return true;
}

void WidgetReader::readBinaryLayoutParameter(kite::ui::Widget* widget, const CsbLoader* loader,
                                             const stExpCsbNode& parameter)
{
    auto* linear = kite::ui::LinearLayoutParameter::create();
    auto* relative = kite::ui::RelativeLayoutParameter::create();
    int type = -1;
    kite::ui::Margin margin;
    CsbNodeReader::forEachChild(
        loader, &parameter, [&](const stExpCsbNode& child, const char* key) {
            const char* value = child.getValue(loader);
            if (CsbNodeReader::isKey(key, "type"))
                type = textToInt(value);
            else if (CsbNodeReader::isKey(key, "gravity"))
                linear->setGravity(
                    static_cast<kite::ui::LinearLayoutParameter::Gravity>(textToInt(value)));
            else if (CsbNodeReader::isKey(key, "relativeName"))
                relative->setRelativeName(value);
            else if (CsbNodeReader::isKey(key, "relativeToName"))
                relative->setRelativeToWidgetName(value);
            else if (CsbNodeReader::isKey(key, "align"))
                relative->setAlign(
                    static_cast<kite::ui::RelativeLayoutParameter::Align>(textToInt(value)));
            else if (CsbNodeReader::isKey(key, "marginLeft"))
                margin.left = textToFloat(value);
            else if (CsbNodeReader::isKey(key, "marginTop"))
                margin.top = textToFloat(value);
            else if (CsbNodeReader::isKey(key, "marginRight"))
                margin.right = textToFloat(value);
            else if (CsbNodeReader::isKey(key, "marginDown"))
                margin.bottom = textToFloat(value);
        });
    linear->setMargin(margin);
    relative->setMargin(margin);
    if (type == kLinearParameter)
        widget->setLayoutParameter(linear);
    else if (type == kRelativeParameter)
        widget->setLayoutParameter(relative);
}

std::string WidgetReader::resourcePathFromJson(const rapidjson::Value& value, const char* key,
                                               int resourceType)
{
    const char* name = JsonValueHelper::getInstance()->getStringValue(value, key);
    if (!name)
        return "";
    if (resourceType == 0)
        return folderOfUiFile() + name;
    return resourceType == 1 ? name : "";
}

std::string WidgetReader::resourcePathFromBinary(const CsbLoader* loader,
                                                 const stExpCsbNode* resource, int resourceType)
{
    if (!loader || !resource || resource->getChildNum() < 3)
        return "";
    const char* name = resource->getChildArray(loader)[0].getValue(loader);
    if (std::strlen(name) < kShortestBinaryPath)
        return "";
    if (resourceType == 0)
        return folderOfUiFile() + name;
    return resourceType == 1 ? name : "";
}

} // namespace studio
