#include "kite/editor-support/studio/WidgetPropertiesReader0300.h"

#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/ViewChildren.h"
#include "kite/editor-support/studio/WidgetReaderProtocol.h"
#include "kite/runtime/Log.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Layout.h"

namespace studio {

namespace {

const int kTypeObject = 3;
const int kTypeArray = 4;

// The text of a custom class's "customProperty" as a document; an empty one when it is absent or
// does not parse.
void parseCustomProperty(const std::string& text, rapidjson::Document& document)
{
    document.SetObject();
    rapidjson::Document parsed;
    if (!parsed.Parse<rapidjson::kParseIterativeFlag>(text.c_str()).HasParseError())
        document.Swap(parsed);
}

} // namespace

kite::ui::Widget* WidgetPropertiesReader0300::readJsonWidgetTree(const rapidjson::Value& node,
                                                                 int depth)
{
    if (!withinDepth(depth))
        return nullptr;
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const std::string className = json->getStringValue(node, "classname", "");
    const rapidjson::Value& options = json->getSubDictionary(node, "options");
    kite::ui::Widget* widget = makeWidget(
        className, depth,
        [&](WidgetReaderProtocol* reader, kite::ui::Widget* made) {
            reader->readJsonProperties(made, options);
        },
        [&] { return std::string(json->getStringValue(options, "customProperty", "")); });
    if (!widget)
        return nullptr;
    const int children = json->getArrayCount(node, "children");
    for (int i = 0; i < children && !_tooDeep; ++i)
    {
        if (kite::ui::Widget* child =
                readJsonWidgetTree(json->getSubDictionary(node, "children", i), depth + 1))
            attachChild(widget, child);
    }
    return widget;
}

kite::ui::Widget* WidgetPropertiesReader0300::readBinaryFile(const CsbLoader* loader,
                                                             const stExpCsbNode* root,
                                                             const char* fileName)
{
    _fileName = fileName;
    float designWidth = 0.0f;
    float designHeight = 0.0f;
    kite::ui::Widget* widget = nullptr;
    bool treeSeen = false;
    CsbNodeReader::forEachChild(loader, root, [&](const stExpCsbNode& child, const char* key) {
        if (_tooDeep)
            return;
        if (CsbNodeReader::isKey(key, "textures"))
        {
            CsbNodeReader::forEachChild(
                loader, &child, [&](const stExpCsbNode& sheet, const char*) {
                    kite::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                        sheet.getValue(loader));
                });
        }
        else if (CsbNodeReader::isKey(key, "designWidth"))
            designWidth = CsbNodeReader::toFloat(child.getValue(loader));
        else if (CsbNodeReader::isKey(key, "designHeight"))
            designHeight = CsbNodeReader::toFloat(child.getValue(loader));
        else if (CsbNodeReader::isKey(key, "widgetTree"))
        {
            treeSeen = true;
            if (child.getType(loader) == kTypeObject)
                widget = readBinaryWidgetTree(loader, &child, 1);
            takeDesignSize(widget, designWidth, designHeight);
        }
    });
    if (_tooDeep || !widget)
    {
        refuseWithoutRoot(treeSeen ? "no widget at its root" : "no widget tree");
        return nullptr;
    }
    if (const stExpCsbNode* animation = CsbNodeReader::findChild(loader, root, "animation"))
    {
        if (ActionManagerEx* manager = ActionManagerEx::getInstance())
            manager->initFromBinary(fileName, widget, loader, animation);
    }
    return widget;
}

kite::ui::Widget* WidgetPropertiesReader0300::readBinaryWidgetTree(const CsbLoader* loader,
                                                                   const stExpCsbNode* node,
                                                                   int depth)
{
    if (!withinDepth(depth))
        return nullptr;
    std::string className;
    const stExpCsbNode* options = nullptr;
    const stExpCsbNode* children = nullptr;
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& child, const char* key) {
        if (CsbNodeReader::isKey(key, "classname") && child.getValue(loader)[0])
            className = child.getValue(loader);
        else if (CsbNodeReader::isKey(key, "options"))
            options = &child;
        else if (CsbNodeReader::isKey(key, "children"))
            children = &child;
    });
    kite::ui::Widget* widget = makeWidget(
        className, depth,
        [&](WidgetReaderProtocol* reader, kite::ui::Widget* made) {
            if (options)
                reader->readBinaryProperties(made, loader, options);
        },
        [&] {
            const stExpCsbNode* custom =
                options ? CsbNodeReader::findChild(loader, options, "customProperty") : nullptr;
            return std::string(custom ? custom->getValue(loader) : "");
        });
    if (!widget || !children || children->getType(loader) != kTypeArray)
        return widget;
    CsbNodeReader::forEachChild(loader, children, [&](const stExpCsbNode& child, const char*) {
        if (_tooDeep || child.getType(loader) != kTypeObject)
            return;
        if (kite::ui::Widget* made = readBinaryWidgetTree(loader, &child, depth + 1))
            attachChild(widget, made);
    });
    return widget;
}

kite::ui::Widget* WidgetPropertiesReader0300::makeWidget(
    const std::string& className, int depth,
    const std::function<void(WidgetReaderProtocol*, kite::ui::Widget*)>& applyOptions,
    const std::function<std::string()>& customProperty)
{
    kite::ui::Widget* widget = createWidgetByClassName(className);
    if (!widget)
    {
        leaveOutUnknownClass(className, depth);
        return nullptr;
    }
    if (WidgetReaderProtocol* reader = createReaderByClassName(getWidgetReaderClassName(className)))
    {
        applyOptions(reader, widget);
        return widget;
    }
    // A class defined outside the engine: the properties of its built-in base, then its own.
    if (WidgetReaderProtocol* reader = createReaderByClassName(getWidgetReaderClassName(widget)))
        applyOptions(reader, widget);
    rapidjson::Document custom;
    parseCustomProperty(customProperty(), custom);
    if (GUIReader* guiReader = GUIReader::getInstance())
        guiReader->applyCustomProperties(className, widget, custom);
    return widget;
}

void WidgetPropertiesReader0300::attachChild(kite::ui::Widget* parent, kite::ui::Widget* child)
{
    if (ViewChildren::attach(parent, child) != ViewChildren::Result::NotAView)
        return;
    if (dynamic_cast<kite::ui::Layout*>(parent))
    {
        if (child->getPositionType() == kite::ui::Widget::PositionType::PERCENT)
            child->setPositionPercent(child->getPositionPercent() + parent->getAnchorPoint());
        child->setPosition(child->getPosition() + parent->getAnchorPointInPoints());
    }
    parent->addChild(child);
}

} // namespace studio
