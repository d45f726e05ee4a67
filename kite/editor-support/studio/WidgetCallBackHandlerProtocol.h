#pragma once

#include "kite/ui/Widget.h"

#include <string>

namespace studio {

// The hook through which a node class, made under a custom class name in a node file, receives the
// callbacks of the widgets inside it. A node takes part by deriving from both kite::Node and this
// interface; the loader finds it by a cross-cast. Each lookup gives an empty function for a name it
// does not know.
class WidgetCallBackHandlerProtocol
{
public:
    virtual ~WidgetCallBackHandlerProtocol() = default;

    virtual kite::ui::Widget::TouchCallback findTouchCallback(const std::string& name) = 0;
    virtual kite::ui::Widget::ClickCallback findClickCallback(const std::string& name) = 0;
    virtual kite::ui::Widget::WidgetEventCallback findEventCallback(const std::string& name) = 0;
};

} // namespace studio
