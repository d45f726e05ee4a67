#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <string>

namespace kite::ui {
class Widget;
}

namespace studio {

class WidgetReaderProtocol;

// What the property readers of every UI file version share: the class names of widgets and of
// their readers, as the editor wrote them over its versions.
class WidgetPropertiesReader : public kite::Ref
{
public:
    // The current class for an old editor class name ("Panel" is "Layout", "Label" is "Text"...);
    // any other name as given.
    static std::string getGUIClassName(const std::string& className);
    // The reader class of an editor class name: its current class name followed by "Reader".
    static std::string getWidgetReaderClassName(const std::string& className);
    // The reader class for the widget's own type, subclasses before their bases; "WidgetReader"
    // for a plain widget, and the empty text for null.
    static std::string getWidgetReaderClassName(kite::ui::Widget* widget);
    // A new widget of the class the object factory knows by that (possibly old) name; null when
    // the name is unknown or names no widget class.
    static kite::ui::Widget* createWidgetByClassName(const std::string& className);
    // The reader the object factory knows by that name, or null when it knows none.
    static WidgetReaderProtocol* createReaderByClassName(const std::string& readerClassName);

    // Files come from outside: a tree deeper than kMaxDepth widgets is refused whole rather than
    // read by a recursion that could run out of stack.
    static const int kMaxDepth = 256;

    // The root widget of a JSON file (its sheets, widget tree, design size and animations), or
    // null. The tree's nodes are read the way of the file's version.
    kite::ui::Widget* readJsonFile(const rapidjson::Value& root, const std::string& filePath,
                                   const char* fileName);

protected:
    WidgetPropertiesReader() = default;

    virtual kite::ui::Widget* readJsonWidgetTree(const rapidjson::Value& node, int depth) = 0;
    // False, with one log line, once the tree is too deep; the whole file is then refused.
    bool withinDepth(int depth);
    // One log line naming the file for a widget of no known class, which is left out; for the
    // root, that line is the one the failed load gives.
    void leaveOutUnknownClass(const std::string& className, int depth);
    // The load gives no widget: one log line naming the file, unless one was said already.
    void refuseWithoutRoot(const char* reason);
    static void takeDesignSize(kite::ui::Widget* root, float width, float height);

    // The UI file's folder, with its trailing slash, or empty.
    std::string _filePath;
    // The UI file as it was asked for, for the log.
    std::string _fileName;
    bool _tooDeep = false;
    bool _refusalSaid = false;
};

} // namespace studio
