// The JSON node files of the studio editor: the creator tables and the build of their trees.
#include "kite/editor-support/studio/CSLoader.h"

#include "kite/editor-support/studio/ComAudio.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/editor-support/studio/WidgetReaderProtocol.h"
#include "kite/editor-support/studio/timeline/ActionTimelineData.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/ui/Layout.h"
#include "kite/ui/ListView.h"
#include "kite/ui/PageView.h"
#include "kite/ui/Widget.h"

#include <cstdint>

namespace kite {

namespace {

const studio::JsonValueHelper& json()
{
    return *studio::JsonValueHelper::getInstance();
}

std::string stringOption(const rapidjson::Value& options, const char* key)
{
    const char* text = json().getStringValue(options, key);
    return text ? text : std::string();
}

// The editor's widget class names; old names are mapped to current classes when made.
const char* const kWidgetClassNames[] = {
    "LabelAtlas", "LabelBMFont", "Panel",    "Button",     "CheckBox",  "ImageView",
    "TextAtlas",  "TextBMFont",  "Text",     "LoadingBar", "TextField", "Slider",
    "Layout",     "ScrollView",  "ListView", "PageView",   "Widget",    "Label",
};

// The rotation skews and skews, which widget readers leave alone.
void applySkews(Node* node, const rapidjson::Value& options)
{
    const float rotationSkewX = json().getFloatValue(options, "rotationSkewX");
    const float rotationSkewY = json().getFloatValue(options, "rotationSkewY");
    const float skewX = json().getFloatValue(options, "skewX");
    const float skewY = json().getFloatValue(options, "skewY");
    if (rotationSkewX != 0)
        node->setRotationSkewX(rotationSkewX);
    if (rotationSkewY != 0)
        node->setRotationSkewY(rotationSkewY);
    if (skewX != 0)
        node->setSkewX(skewX);
    if (skewY != 0)
        node->setSkewY(skewY);
}

void setActionTag(Node* node, const rapidjson::Value& options)
{
    node->setUserObject(
        studio::timeline::ActionTimelineData::create(json().getIntValue(options, "actionTag")));
}

// The JSON path, the GUI reader's file path and the file version of the file being built; a
// nested file's values must not outlive it.
class JsonFileScope
{
public:
    JsonFileScope(std::string& jsonPath, std::string& version)
        : _jsonPath(jsonPath)
        , _version(version)
        , _outerJsonPath(jsonPath)
        , _outerVersion(version)
        , _outerFilePath(studio::GUIReader::getInstance()->getFilePath())
    {
    }
    ~JsonFileScope()
    {
        _jsonPath = _outerJsonPath;
        _version = _outerVersion;
        studio::GUIReader::getInstance()->setFilePath(_outerFilePath);
    }

private:
    std::string& _jsonPath;
    std::string& _version;
    const std::string _outerJsonPath;
    const std::string _outerVersion;
    const std::string _outerFilePath;
};

} // namespace

void CSLoader::init()
{
    const std::pair<const char*, Node* (CSLoader::*)(const rapidjson::Value&)> nodes[] = {
        {"Node", &CSLoader::createJsonPlainNode},
        {"SubGraph", &CSLoader::createJsonSubGraph},
        {"Sprite", &CSLoader::createJsonSprite},
        {"Particle", &CSLoader::createJsonParticle},
        {"TMXTiledMap", &CSLoader::createJsonTMXTiledMap},
    };
    for (const auto& entry : nodes)
    {
        auto create = entry.second;
        _nodeCreators.emplace(entry.first, [this, create](const rapidjson::Value& options) {
            return (this->*create)(options);
        });
    }
    for (const char* name : kWidgetClassNames)
        _nodeCreators.emplace(
            name, [this](const rapidjson::Value& options) { return createJsonWidget(options); });
    _componentCreators.emplace("ComAudio", [this](const rapidjson::Value& options) {
        return createJsonComAudio(options);
    });
}

Node* CSLoader::loadNodeWithContent(const std::string& content)
{
    rapidjson::Document document;
    // The iterative parse: a deeply nested text must not run the parser out of stack.
    document.Parse<rapidjson::kParseIterativeFlag>(content.data(), content.size());
    if (document.HasParseError())
    {
        log("CSLoader: the JSON node file text does not parse (error %d at offset %zu)",
            static_cast<int>(document.GetParseError()), document.GetErrorOffset());
        return nullptr;
    }
    if (!document.IsObject())
    {
        log("CSLoader: the JSON node file's root is not an object");
        return nullptr;
    }
    _fileKiteVersion = stringOption(document, "kiteVersion");

    const int textures = json().getArrayCount(document, "textures");
    for (int i = 0; i < textures; ++i)
    {
        const char* plist = json().getStringValueFromArray(document, "textures", i);
        if (!plist)
        {
            log("CSLoader: texture sheet %d of the JSON node file is not a file name; skipped", i);
            continue;
        }
        // A sheet without its image loads with the texture its plist names.
        const char* image = json().getStringValueFromArray(document, "texturesPng", i);
        if (image)
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(_jsonPath + plist,
                                                                     _jsonPath + image);
        else
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(_jsonPath + plist);
    }

    const rapidjson::Value& tree = json().getSubDictionary(document, "nodeTree");
    if (!tree.IsObject())
    {
        log("CSLoader: the JSON node file's \"nodeTree\" is not an object");
        return nullptr;
    }
    // A nested file counts its depth afresh and leaves the outer file's refusal as it was.
    const bool outerTooDeep = _jsonTooDeep;
    _jsonTooDeep = false;
    Node* root = loadNode(tree, 1);
    const bool tooDeep = _jsonTooDeep;
    _jsonTooDeep = outerTooDeep;
    return tooDeep ? nullptr : root;
}

Node* CSLoader::loadNode(const rapidjson::Value& json)
{
    return loadNode(json, 1);
}

Node* CSLoader::loadNode(const rapidjson::Value& node, int depth)
{
    if (depth > kMaxJsonDepth)
    {
        if (!_jsonTooDeep)
            log("CSLoader: a JSON node tree deeper than %d nodes is refused", kMaxJsonDepth);
        _jsonTooDeep = true;
        return nullptr;
    }
    const std::string className = stringOption(node, "classname");
    const auto creator = _nodeCreators.find(className);
    if (creator == _nodeCreators.end())
    {
        log("CSLoader: no JSON creator for the node class '%s'; the node is left out",
            className.c_str());
        return nullptr;
    }
    const rapidjson::Value& options = json().getSubDictionary(node, "options");
    Node* built = creator->second(options);
    if (!built)
    {
        log("CSLoader: the JSON node of class '%s' makes nothing; the node is left out",
            className.c_str());
        return nullptr;
    }
    const int components = json().getArrayCount(options, "components");
    for (int i = 0; i < components; ++i)
    {
        if (Component* component =
                createJsonComponent(json().getSubDictionary(options, "components", i)))
            built->addComponent(component);
    }
    const int children = json().getArrayCount(node, "children");
    for (int i = 0; i < children && !_jsonTooDeep; ++i)
    {
        if (Node* child = loadNode(json().getSubDictionary(node, "children", i), depth + 1))
            attachJsonChild(built, child);
    }
    return built;
}

void CSLoader::attachJsonChild(Node* parent, Node* child) const
{
    // A child these views do not take is referenced by nothing and goes with the pool.
    if (auto* pages = dynamic_cast<ui::PageView*>(parent))
    {
        if (auto* page = dynamic_cast<ui::Layout*>(child))
            pages->addPage(page);
        return;
    }
    if (auto* list = dynamic_cast<ui::ListView*>(parent))
    {
        if (auto* item = dynamic_cast<ui::Widget*>(child))
            list->pushBackCustomItem(item);
        return;
    }
    auto* widget = dynamic_cast<ui::Widget*>(child);
    auto* parentWidget = dynamic_cast<ui::Widget*>(parent);
    // Files of older editors placed widgets from their parent's anchor point, not its corner.
    if (_fileKiteVersion != "3.x" && widget && parentWidget && !dynamic_cast<ui::Layout*>(parent))
    {
        if (widget->getPositionType() == ui::Widget::PositionType::PERCENT)
        {
            widget->setPositionPercent(widget->getPositionPercent()
                                       + parentWidget->getAnchorPoint());
            widget->setPosition(widget->getPosition() + parentWidget->getAnchorPointInPoints());
        }
        else
        {
            const Size& size = parentWidget->getContentSize();
            const Vec2& anchor = parentWidget->getAnchorPoint();
            widget->setPosition(widget->getPosition()
                                + Vec2(size.width * anchor.x, size.height * anchor.y));
        }
    }
    parent->addChild(child);
}

void CSLoader::applyJsonNodeProperties(Node* node, const rapidjson::Value& options) const
{
    const studio::JsonValueHelper& read = json();
    const float width = read.getFloatValue(options, "width");
    const float height = read.getFloatValue(options, "height");
    const float x = read.getFloatValue(options, "x");
    const float y = read.getFloatValue(options, "y");
    const float scaleX = read.getFloatValue(options, "scaleX", 1);
    const float scaleY = read.getFloatValue(options, "scaleY", 1);
    const float rotation = read.getFloatValue(options, "rotation");
    const float anchorX = read.getFloatValue(options, "anchorPointX", 0.5f);
    const float anchorY = read.getFloatValue(options, "anchorPointY", 0.5f);
    const auto opacity = static_cast<uint8_t>(read.getIntValue(options, "opacity", 255));
    const auto red = static_cast<uint8_t>(read.getIntValue(options, "colorR", 255));
    const auto green = static_cast<uint8_t>(read.getIntValue(options, "colorG", 255));
    const auto blue = static_cast<uint8_t>(read.getIntValue(options, "colorB", 255));
    const int zOrder = read.getIntValue(options, "ZOrder");
    const bool visible = read.getBooleanValue(options, "visible");

    if (x != 0 || y != 0)
        node->setPosition(x, y);
    if (scaleX != 1)
        node->setScaleX(scaleX);
    if (scaleY != 1)
        node->setScaleY(scaleY);
    if (rotation != 0)
        node->setRotation(rotation);
    applySkews(node, options);
    if (anchorX != 0.5f || anchorY != 0.5f)
        node->setAnchorPoint(Vec2(anchorX, anchorY));
    if (width != 0 || height != 0)
        node->setContentSize(Size(width, height));
    if (zOrder != 0)
        node->setLocalZOrder(zOrder);
    // The editor writes "visible" for every shown node: without it the node is hidden.
    if (!visible)
        node->setVisible(false);
    if (opacity != 255)
        node->setOpacity(opacity);
    if (red != 255 || green != 255 || blue != 255)
        node->setColor(Color3B(red, green, blue));
    node->setTag(read.getIntValue(options, "tag"));
    setActionTag(node, options);
}

Node* CSLoader::createJsonPlainNode(const rapidjson::Value& options)
{
    Node* node = Node::create();
    if (node)
        applyJsonNodeProperties(node, options);
    return node;
}

Node* CSLoader::createJsonSubGraph(const rapidjson::Value& options)
{
    const std::string fileName = stringOption(options, "fileName");
    Node* node = nullptr;
    if (!fileName.empty() && mayNest(fileName))
    {
        const JsonFileScope outerFile(_jsonPath, _fileKiteVersion);
        node = createNode(fileName);
        if (!node)
            return nullptr;
    }
    if (!node)
        node = Node::create();
    if (node)
        applyJsonNodeProperties(node, options);
    return node;
}

Node* CSLoader::createJsonSprite(const rapidjson::Value& options)
{
    Sprite* sprite = nullptr;
    if (const char* fileName = json().getStringValue(options, "fileName"))
    {
        // A loaded sheet's frame wins over a file of the same name.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(fileName))
            sprite = Sprite::createWithSpriteFrame(frame);
        else
            sprite = Sprite::create(_jsonPath + fileName);
    }
    if (!sprite)
        sprite = Sprite::create();
    if (!sprite)
        return nullptr;
    applyJsonNodeProperties(sprite, options);
    if (json().getBooleanValue(options, "flipX"))
        sprite->setFlippedX(true);
    if (json().getBooleanValue(options, "flipY"))
        sprite->setFlippedY(true);
    return sprite;
}

Node* CSLoader::createJsonParticle(const rapidjson::Value& options)
{
    ParticleSystemQuad* particles = ParticleSystemQuad::create(stringOption(options, "plistFile"));
    if (!particles)
        return nullptr;
    particles->setTotalParticles(json().getIntValue(options, "particleNum"));
    applyJsonNodeProperties(particles, options);
    return particles;
}

Node* CSLoader::createJsonTMXTiledMap(const rapidjson::Value& options)
{
    // The map keeps the place and look its layers give it: no common options apply.
    const std::string tmxFile = stringOption(options, "tmxFile");
    if (!tmxFile.empty())
        return TMXTiledMap::create(tmxFile);
    const std::string tmxString = stringOption(options, "tmxString");
    const std::string resourcePath = stringOption(options, "resourcePath");
    if (!tmxString.empty() && !resourcePath.empty())
        return TMXTiledMap::createWithXML(tmxString, resourcePath);
    return nullptr;
}

bool CSLoader::isWidgetClassName(const std::string& name)
{
    for (const char* known : kWidgetClassNames)
    {
        if (name == known)
            return true;
    }
    return false;
}

ui::Widget* CSLoader::createCustomWidget(const std::string& name)
{
    return dynamic_cast<ui::Widget*>(ObjectFactory::getInstance()->createObject(name));
}

Node* CSLoader::createJsonWidget(const rapidjson::Value& options)
{
    const char* classText = json().getStringValue(options, "classname");
    if (!classText)
        return nullptr;
    const std::string className = classText;
    // The GUI reader registers the engine's widget classes and keeps the custom handlers.
    studio::GUIReader* guiReader = studio::GUIReader::getInstance();
    ui::Widget* widget = nullptr;
    if (isWidgetClassName(className))
    {
        widget = studio::WidgetPropertiesReader::createWidgetByClassName(className);
        studio::WidgetReaderProtocol* reader =
            studio::WidgetPropertiesReader::createReaderByClassName(
                studio::WidgetPropertiesReader::getWidgetReaderClassName(className));
        // A widget without a reader keeps its defaults.
        if (widget && reader)
            reader->readJsonProperties(widget, options);
    }
    else if ((widget = createCustomWidget(className)))
    {
        studio::WidgetReaderProtocol* reader =
            studio::WidgetPropertiesReader::createReaderByClassName(
                studio::WidgetPropertiesReader::getWidgetReaderClassName(widget));
        if (reader)
        {
            reader->readJsonProperties(widget, options);
            rapidjson::Document custom;
            custom.Parse<rapidjson::kParseIterativeFlag>(
                stringOption(options, "customProperty").c_str());
            if (custom.HasParseError())
                custom.SetObject();
            if (guiReader)
                guiReader->applyCustomProperties(className, widget, custom);
        }
    }
    if (!widget)
        return nullptr;
    applySkews(widget, options);
    setActionTag(widget, options);
    return widget;
}

Component* CSLoader::createJsonComponent(const rapidjson::Value& object)
{
    const auto creator = _componentCreators.find(stringOption(object, "componentType"));
    return creator == _componentCreators.end() ? nullptr : creator->second(object);
}

Component* CSLoader::createJsonComAudio(const rapidjson::Value& options)
{
    studio::ComAudio* audio = studio::ComAudio::create();
    if (!audio)
        return nullptr;
    audio->setName(stringOption(options, "componentName"));
    // The editor writes "componentEnabled" for every enabled component.
    audio->setEnabled(json().getBooleanValue(options, "componentEnabled"));
    audio->setFile(stringOption(options, "comAudioFilePath"));
    audio->setLoop(json().getBooleanValue(options, "comAudioloop"));
    return audio;
}

} // namespace kite
