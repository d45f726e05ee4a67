#pragma once

#include "kite/runtime/Ref.h"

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

protected:
    WidgetPropertiesReader() = default;
};

} // namespace studio
