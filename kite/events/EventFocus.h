#pragma once

#include "kite/events/Event.h"

namespace kite {

namespace ui {
class Widget;
}

// A change of the focused UI widget. Neither widget is retained and either may be null.
class EventFocus : public Event
{
public:
    EventFocus(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus)
        : Event(Type::FOCUS)
        , _widgetGetFocus(widgetGetFocus)
        , _widgetLoseFocus(widgetLoseFocus)
    {
    }

    ui::Widget* getWidgetGetFocus() const { return _widgetGetFocus; }
    ui::Widget* getWidgetLoseFocus() const { return _widgetLoseFocus; }

private:
    ui::Widget* _widgetGetFocus;
    ui::Widget* _widgetLoseFocus;
};

} // namespace kite
