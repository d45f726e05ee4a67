#pragma once

#include "kite/runtime/RapidJsonHeaders.h"

namespace kite::ui {
class Widget;
}

namespace studio {

class CsbLoader;
class stExpCsbNode;

// What the property readers of UI files ask of every widget reader: the widget's properties from
// its JSON options object or from its binary JSON options node.
class WidgetReaderProtocol
{
public:
    virtual ~WidgetReaderProtocol() = default;
    virtual void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) = 0;
    virtual void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                      const stExpCsbNode* options) = 0;
};

} // namespace studio
