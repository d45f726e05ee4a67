#pragma once

#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <functional>
#include <string>

namespace studio {

class CsbLoader;
class stExpCsbNode;
class WidgetReaderProtocol;

// Reads UI files of the current versions, JSON and binary JSON, node by node: each node names a
// widget class, the reader of that class applies its options, and its children are attached to
// it. Lives for one file.
//
// Files come from outside: a tree deeper than kMaxDepth widgets is refused whole rather than read
// by a recursion that could run out of stack, and a node of an unknown class is dropped with a
// log line naming the class.
class WidgetPropertiesReader0300 : public WidgetPropertiesReader
{
public:
    WidgetPropertiesReader0300() = default;

    kite::ui::Widget* readBinaryFile(const CsbLoader* loader, const stExpCsbNode* root,
                                     const char* fileName);

private:
    kite::ui::Widget* readJsonWidgetTree(const rapidjson::Value& node, int depth) override;
    kite::ui::Widget* readBinaryWidgetTree(const CsbLoader* loader, const stExpCsbNode* node,
                                           int depth);
    // The widget of a node's class with its options applied, or null for a class without one.
    kite::ui::Widget*
    makeWidget(const std::string& className, int depth,
               const std::function<void(WidgetReaderProtocol*, kite::ui::Widget*)>& applyOptions,
               const std::function<std::string()>& customProperty);
    static void attachChild(kite::ui::Widget* parent, kite::ui::Widget* child);
};

} // namespace studio
