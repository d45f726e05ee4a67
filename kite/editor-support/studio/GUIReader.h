#pragma once

#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Ref.h"

#include <map>
#include <string>

namespace kite::ui {
class Widget;
}

namespace studio {

// Turns UI layouts exported by the studio editor into widget trees, and keeps the folder of the
// file being read, from which the widget readers resolve image names. One instance.
class GUIReader : public kite::Ref
{
public:
    // Made on first use; null when that fails, and the next call tries again.
    static GUIReader* getInstance();
    static void destroyInstance();

    // The folder of the UI file being read, ending in "/", or empty.
    void setFilePath(const std::string& filePath) { _filePath = filePath; }
    const std::string& getFilePath() const { return _filePath; }

    // "a.b.c.d" as a × 1000 + b × 100 + c × 10 + d: 0 for a text of 6 characters or fewer (and for
    // null); parts that are missing or start without digits count 0. Files write these numbers, so
    // every part and the sum are held to the int range.
    int getVersionInteger(const char* versionText) const;

    // The widget tree of a UI file of a current version, with its animations handed to the
    // animation manager; null, with one log line, for a file that cannot be read or is refused.
    kite::ui::Widget* widgetFromJsonFile(const char* fileName);
    kite::ui::Widget* widgetFromBinaryFile(const char* fileName);

    // Widgets of classes defined outside the engine get their own properties through a handler:
    // a member function of an object kept (not held) for the class name.
    using CustomPropsHandler = void (kite::Ref::*)(const std::string& className, kite::Ref* widget,
                                                   const rapidjson::Value& customProperties);
    void registerCustomWidget(const std::string& className, kite::Ref* object,
                              CustomPropsHandler handler);
    // Calls the handler of the class, when one is registered.
    void applyCustomProperties(const std::string& className, kite::Ref* widget,
                               const rapidjson::Value& customProperties);

private:
    // Registers the reader and widget classes the files name; names already known keep their
    // first entry, so a new instance after destroyInstance changes nothing.
    GUIReader();

    // The folder part of a file name, with its slash.
    void takeFolderOf(const char* fileName);

    std::string _filePath;
    std::map<std::string, kite::Ref*> _customObjects;
    std::map<std::string, CustomPropsHandler> _customHandlers;
};

} // namespace studio
