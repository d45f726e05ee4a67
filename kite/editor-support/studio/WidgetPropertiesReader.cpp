/*
 * Loads a JSON UI file in a fixed order: sprite sheets, widget tree, design size, animations. The
 * walk over the tree is left to the subclass for the file's version, which reports back through
 * withinDepth and leaveOutUnknownClass. Those two share a pair of flags with readJsonFile: one
 * refuses a file even when a root widget was built, the other keeps a failed load to a single log
 * line. The static functions map editor class names to widget and reader classes and create them
 * through the object factory.
 */
#include "kite/editor-support/studio/WidgetPropertiesReader.h"

#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/WidgetReaderProtocol.h"
#include "kite/runtime/Log.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Button.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/Layout.h"
#include "kite/ui/ListView.h"
#include "kite/ui/PageView.h"
#include "kite/ui/ScrollView.h"
#include "kite/ui/LoadingBar.h"
#include "kite/ui/Slider.h"
#include "kite/ui/Text.h"
#include "kite/ui/TextAtlas.h"
#include "kite/ui/TextBMFont.h"
#include "kite/ui/TextField.h"

#include <utility>

namespace studio {

namespace {

// Old editor name first, current name second. A name is looked up once and compared exactly, so
// "TextArea" and "Label" both give "Text", and "label" is returned unchanged.
const std::pair<const char*, const char*> kRenamedClasses[] = {
    {"Panel", "Layout"}, {"TextArea", "Text"},        {"TextButton", "Button"},
    {"Label", "Text"},   {"LabelAtlas", "TextAtlas"}, {"LabelBMFont", "TextBMFont"},
};

// A template function rather than a lambda per class, so that its address fits the table's plain
// function pointer. The cast also succeeds for subclasses, which is why the table's order matters.
template <class WidgetClass>
bool isA(kite::ui::Widget* widget)
{
    return dynamic_cast<WidgetClass*>(widget) != nullptr;
}

// Widget classes and their readers, subclasses first so that the most derived class wins.
const std::pair<bool (*)(kite::ui::Widget*), const char*> kReaderByWidgetClass[] = {
    {isA<kite::ui::Button>, "ButtonReader"},
    {isA<kite::ui::CheckBox>, "CheckBoxReader"},
    {isA<kite::ui::ImageView>, "ImageViewReader"},
    {isA<kite::ui::TextAtlas>, "TextAtlasReader"},
    {isA<kite::ui::TextBMFont>, "TextBMFontReader"},
    {isA<kite::ui::Text>, "TextReader"},
    {isA<kite::ui::LoadingBar>, "LoadingBarReader"},
    {isA<kite::ui::Slider>, "SliderReader"},
    {isA<kite::ui::TextField>, "TextFieldReader"},
    {isA<kite::ui::ListView>, "ListViewReader"},
    {isA<kite::ui::PageView>, "PageViewReader"},
    {isA<kite::ui::ScrollView>, "ScrollViewReader"},
    {isA<kite::ui::Layout>, "LayoutReader"},
};

} // namespace

std::string WidgetPropertiesReader::getGUIClassName(const std::string& className)
{
    for (const auto& renamed : kRenamedClasses)
    {
        if (className == renamed.first)
            return renamed.second;
    }
    return className;
}

std::string WidgetPropertiesReader::getWidgetReaderClassName(const std::string& className)
{
    // "LabelAtlas" gives "TextAtlasReader"; "Slider", which was not renamed, gives "SliderReader".
    return getGUIClassName(className) + "Reader";
}

std::string WidgetPropertiesReader::getWidgetReaderClassName(kite::ui::Widget* widget)
{
    if (!widget)
        return "";
    for (const auto& entry : kReaderByWidgetClass)
    {
        if (entry.first(widget))
            return entry.second;
    }
    return "WidgetReader";
}

kite::ui::Widget* WidgetPropertiesReader::createWidgetByClassName(const std::string& className)
{
    kite::Ref* object =
        kite::ObjectFactory::getInstance()->createObject(getGUIClassName(className));
    return dynamic_cast<kite::ui::Widget*>(object);
}

WidgetReaderProtocol*
WidgetPropertiesReader::createReaderByClassName(const std::string& readerClassName)
{
    kite::Ref* object = kite::ObjectFactory::getInstance()->createObject(readerClassName);
    // The cast starts from the object's real type, so it finds the protocol even where that is a
    // separate base beside Ref.
    return dynamic_cast<WidgetReaderProtocol*>(object);
}

bool WidgetPropertiesReader::withinDepth(int depth)
{
    // The root is depth 1, so 256 nested widgets pass and the 257th refuses the file.
    if (depth <= kMaxDepth)
        return true;
    if (!_tooDeep)
        kite::log("GUIReader: the UI file %s nests widgets deeper than %d; it is refused",
                  _fileName.c_str(), kMaxDepth);
    _tooDeep = true;
    // Keeps refuseWithoutRoot from adding a second line when the load then fails.
    _refusalSaid = true;
    return false;
}

void WidgetPropertiesReader::leaveOutUnknownClass(const std::string& className, int depth)
{
    const char* what = depth == 1 ? "its root widget" : "a widget";
    if (className.empty())
        kite::log("GUIReader: the UI file %s: %s has no class name; it is left out",
                  _fileName.c_str(), what);
    else
        kite::log("GUIReader: the UI file %s: %s is of no known class \"%s\"; it is left out",
                  _fileName.c_str(), what, className.c_str());
    // A child left out does not fail the load, so only the root counts as the refusal being said.
    if (depth == 1)
        _refusalSaid = true;
}

// The reason completes the sentence "the UI file ... has", so callers pass a phrase such as "no
// widget tree".
void WidgetPropertiesReader::refuseWithoutRoot(const char* reason)
{
    if (!_refusalSaid)
        kite::log("GUIReader: the UI file %s has %s", _fileName.c_str(), reason);
    _refusalSaid = true;
}

kite::ui::Widget* WidgetPropertiesReader::readJsonFile(const rapidjson::Value& root,
                                                       const std::string& filePath,
                                                       const char* fileName)
{
    // Set before the tree is read, since the log lines and the subclass's image paths are built
    // from these two.
    _filePath = filePath;
    _fileName = fileName;
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    // Sheets are loaded ahead of the tree so that their frames are in the cache when widgets ask
    // for them by name. An entry that yields no text is skipped.
    const int textures = json->getArrayCount(root, "textures");
    for (int i = 0; i < textures; ++i)
    {
        if (const char* sheet = json->getStringValueFromArray(root, "textures", i))
            kite::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(_filePath + sheet);
    }
    const float designWidth = json->getFloatValue(root, "designWidth");
    const float designHeight = json->getFloatValue(root, "designHeight");
    const rapidjson::Value& tree = json->getSubDictionary(root, "widgetTree");
    if (!tree.IsObject())
    {
        refuseWithoutRoot("no widget tree");
        return nullptr;
    }
    kite::ui::Widget* widget = readJsonWidgetTree(tree, 1);
    // The depth flag is tested as well as the pointer: a tree that is too deep loses only its
    // deepest branch on the way back, so a root can still arrive here.
    if (_tooDeep || !widget)
    {
        refuseWithoutRoot("no widget at its root");
        return nullptr;
    }
    takeDesignSize(widget, designWidth, designHeight);
    // Animations come last because they are handed the finished root.
    if (ActionManagerEx* manager = ActionManagerEx::getInstance())
        manager->initFromJson(fileName, json->getSubDictionary(root, "animation"), widget);
    return widget;
}

// A root the editor saved without a size takes the file's design size.
void WidgetPropertiesReader::takeDesignSize(kite::ui::Widget* root, float width, float height)
{
    // Both sides must be zero for this: a root of 0 by 320 keeps its size.
    if (root && root->getContentSize().equals(kite::Size::ZERO))
        root->setContentSize(kite::Size(width, height));
}

} // namespace studio
