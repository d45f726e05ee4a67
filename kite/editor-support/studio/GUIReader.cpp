/*
 * Turns an exported UI file, JSON or binary, into a widget tree. Both loaders record the file's
 * folder, read its bytes, check that the root is an object and let the version number decide which
 * properties reader builds the widgets. The constructor first makes the reader and widget classes
 * known to the ObjectFactory by name. The folder outlives the load that set it, so the next load
 * replaces it. Handlers for custom widgets sit in two maps under the same class name, and a call
 * needs an entry in both.
 */
#include "kite/editor-support/studio/GUIReader.h"

#include "kite/editor-support/studio/ButtonReader.h"
#include "kite/editor-support/studio/CheckBoxReader.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/ImageViewReader.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/ListViewReader.h"
#include "kite/editor-support/studio/LoadingBarReader.h"
#include "kite/editor-support/studio/PageViewReader.h"
#include "kite/editor-support/studio/ScrollViewReader.h"
#include "kite/editor-support/studio/SliderReader.h"
#include "kite/editor-support/studio/TextAtlasReader.h"
#include "kite/editor-support/studio/TextBMFontReader.h"
#include "kite/editor-support/studio/TextFieldReader.h"
#include "kite/editor-support/studio/TextReader.h"
#include "kite/editor-support/studio/WidgetPropertiesReader0250.h"
#include "kite/editor-support/studio/WidgetPropertiesReader0300.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Data.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/RapidJsonHeaders.h"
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
#include "kite/ui/Widget.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace studio {

namespace {

// Owned here: getInstance makes it and destroyInstance deletes it.
GUIReader* s_instance = nullptr;

const size_t kShortestVersionText = 7;
const int64_t kPartWeights[] = {1000, 100, 10, 1};
// Files of this version and below are the early editor's.
const int kLastLegacyVersion = 249;

// One row of the table that the constructor feeds to the ObjectFactory.
struct ClassEntry
{
    const char* name;
    kite::ObjectFactory::CreateFunction create;
};

// Readers first, then widgets, each in the editor's order.
const ClassEntry kRegisteredClasses[] = {
    {"ButtonReader", &ButtonReader::createInstance},
    {"CheckBoxReader", &CheckBoxReader::createInstance},
    {"SliderReader", &SliderReader::createInstance},
    {"ImageViewReader", &ImageViewReader::createInstance},
    {"LoadingBarReader", &LoadingBarReader::createInstance},
    {"TextAtlasReader", &TextAtlasReader::createInstance},
    {"TextReader", &TextReader::createInstance},
    {"TextBMFontReader", &TextBMFontReader::createInstance},
    {"TextFieldReader", &TextFieldReader::createInstance},
    {"LayoutReader", &LayoutReader::createInstance},
    {"PageViewReader", &PageViewReader::createInstance},
    {"ScrollViewReader", &ScrollViewReader::createInstance},
    {"ListViewReader", &ListViewReader::createInstance},
    {"Button", &kite::ui::Button::createInstance},
    {"CheckBox", &kite::ui::CheckBox::createInstance},
    {"ImageView", &kite::ui::ImageView::createInstance},
    {"Text", &kite::ui::Text::createInstance},
    {"TextAtlas", &kite::ui::TextAtlas::createInstance},
    {"TextBMFont", &kite::ui::TextBMFont::createInstance},
    {"LoadingBar", &kite::ui::LoadingBar::createInstance},
    {"Slider", &kite::ui::Slider::createInstance},
    {"TextField", &kite::ui::TextField::createInstance},
    {"Layout", &kite::ui::Layout::createInstance},
    {"ListView", &kite::ui::ListView::createInstance},
    {"PageView", &kite::ui::PageView::createInstance},
    {"ScrollView", &kite::ui::ScrollView::createInstance},
};

} // namespace

GUIReader::GUIReader()
{
    // Constructing the TypeInfo does the registering, so the local object may end with each pass.
    for (const ClassEntry& entry : kRegisteredClasses)
        const kite::ObjectFactory::TypeInfo registration(entry.name, entry.create);
}

GUIReader* GUIReader::getInstance()
{
    if (!s_instance)
        s_instance = new (std::nothrow) GUIReader();
    return s_instance;
}

void GUIReader::destroyInstance()
{
    delete s_instance;
    // Clearing the pointer lets the next getInstance build a fresh object. Pointers handed out
    // earlier are dead by then, and the folder and the registered handlers went with the old
    // object.
    s_instance = nullptr;
}

int GUIReader::getVersionInteger(const char* versionText) const
{
    // The result 0 is at or below the legacy limit, so a file without a usable version counts as
    // an early one.
    if (!versionText || std::strlen(versionText) < kShortestVersionText)
        return 0;
    // The sum is kept in 64 bits because a part near the int limit times 1000 would overflow an
    // int.
    int64_t version = 0;
    const char* part = versionText;
    for (int64_t weight : kPartWeights)
    {
        version += CsbNodeReader::toInt(part) * weight;
        const char* dot = part ? std::strchr(part, '.') : nullptr;
        // The fourth part runs to the end of the text; a missing part counts 0.
        part = dot && weight != 1 ? dot + 1 : nullptr;
    }
    // "3000000.0.0.0" sums to 3000000000 and comes back as INT_MAX, so a huge version still
    // compares as a late one instead of wrapping to a negative number.
    return static_cast<int>(std::clamp<int64_t>(version, INT_MIN, INT_MAX));
}

void GUIReader::takeFolderOf(const char* fileName)
{
    // "ui/main/login.json" gives "ui/main/" and a bare "login.json" gives an empty folder. The
    // name must not be null, which both callers check first.
    const char* slash = std::strrchr(fileName, '/');
    _filePath = slash ? std::string(fileName, slash + 1) : "";
}

kite::ui::Widget* GUIReader::widgetFromJsonFile(const char* fileName)
{
    if (!fileName || !*fileName)
    {
        kite::log("GUIReader: no UI file name");
        return nullptr;
    }
    // This happens before the file is read, so a load that fails further on has already replaced
    // the previous folder.
    takeFolderOf(fileName);
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    // The read gets kind as well, so that the log line below can tell why no bytes came. A file
    // that is there but empty also ends in that branch.
    const std::string text = kite::FileUtils::getInstance()->readStringFromFile(fileName, &kind);
    if (text.empty())
    {
        kite::FileReader::logWhyNoBytes(kind, "GUIReader: cannot read the UI file %s", fileName);
        return nullptr;
    }
    // Iterative, so that deeply nested text cannot exhaust the stack.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError())
    {
        kite::log("GUIReader: the UI file %s is no JSON: %s at offset %zu", fileName,
                  rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return nullptr;
    }
    // FindMember below requires an object, and text such as [1, 2] is valid JSON without being
    // one.
    if (!document.IsObject())
    {
        kite::log("GUIReader: the UI file %s holds no object", fileName);
        return nullptr;
    }
    // A version that is absent or not a string stays empty, counts as 0 and sends the file to the
    // legacy reader.
    const char* version = "";
    const auto member = document.FindMember("version");
    if (member != document.MemberEnd() && member->value.IsString())
        version = member->value.GetString();
    if (getVersionInteger(version) <= kLastLegacyVersion)
    {
        // Either reader lives just for this call and gets the folder as an argument.
        WidgetPropertiesReader0250 legacy;
        return legacy.readJsonFile(document, _filePath, fileName);
    }
    WidgetPropertiesReader0300 reader;
    return reader.readJsonFile(document, _filePath, fileName);
}

kite::ui::Widget* GUIReader::widgetFromBinaryFile(const char* fileName)
{
    if (!fileName || !*fileName)
    {
        kite::log("GUIReader: no UI file name");
        return nullptr;
    }
    // The folder comes from the name as the caller gave it, not from the full path resolved below.
    takeFolderOf(fileName);
    kite::FileUtils* files = kite::FileUtils::getInstance();
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const kite::Data data = files->readDataFromFile(files->fullPathForFilename(fileName), &kind);
    if (data.isNull())
    {
        kite::FileReader::logWhyNoBytes(kind, "GUIReader: cannot read the UI file %s", fileName);
        return nullptr;
    }
    // Declared after data, so the bytes outlive the loader that reads them.
    CsbLoader loader;
    // The loader's refusal line names the file and the reason.
    loader.setSourceName(fileName);
    if (!loader.readBinaryBuffer(reinterpret_cast<const char*>(data.getBytes()),
                                 static_cast<size_t>(data.getSize())))
        return nullptr;
    const stExpCsbNode* root = loader.getRootNode();
    const int rootType = root->getType(&loader);
    // Only these two node types are accepted as a root; the version lookup and the reader below
    // work on its children.
    if (rootType != 3 && rootType != 4)
    {
        kite::log("GUIReader: the UI file %s holds no object", fileName);
        return nullptr;
    }
    // A missing version reads as empty and so as 0, which is refused here, whereas the JSON loader
    // would pass such a file to its legacy reader.
    const stExpCsbNode* versionNode = CsbNodeReader::findChild(&loader, root, "version");
    const char* version = versionNode ? versionNode->getValue(&loader) : "";
    if (getVersionInteger(version) <= kLastLegacyVersion)
    {
        kite::log("GUIReader: the UI file %s is of version \"%s\", which has no binary reader",
                  fileName, version);
        return nullptr;
    }
    WidgetPropertiesReader0300 reader;
    return reader.readBinaryFile(&loader, root, fileName);
}

void GUIReader::registerCustomWidget(const std::string& className, kite::Ref* object,
                                     CustomPropsHandler handler)
{
    // Registering a class name again replaces both entries. The object is stored as a plain
    // pointer, so it must stay alive as long as properties may be applied for that class. A null
    // object or handler turns the class off.
    _customObjects[className] = object;
    _customHandlers[className] = handler;
}

void GUIReader::applyCustomProperties(const std::string& className, kite::Ref* widget,
                                      const rapidjson::Value& customProperties)
{
    // Lookups use find rather than the index operator, so asking for an unknown class adds no
    // empty entry. Such a class is skipped silently.
    const auto object = _customObjects.find(className);
    const auto handler = _customHandlers.find(className);
    if (object == _customObjects.end() || handler == _customHandlers.end() || !object->second
        || !handler->second)
        return;
    (object->second->*(handler->second))(className, widget, customProperties);
}

} // namespace studio
