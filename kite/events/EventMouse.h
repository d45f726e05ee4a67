#pragma once

#include "kite/events/Event.h"
#include "kite/runtime/PointerLocation.h"

#include <cstdint>

namespace kite {

// A mouse button, move or scroll, with the cursor's points of PointerLocation in view coordinates:
// from a desktop window's mouse, or made by a script.
class EventMouse : public Event, public PointerLocation
{
public:
    enum class MouseEventType : std::int32_t
    {
        MOUSE_NONE = 0,
        MOUSE_DOWN = 1,
        MOUSE_UP = 2,
        MOUSE_MOVE = 3,
        MOUSE_SCROLL = 4,
    };

    // The button numbers a window's mouse reports; scripts compare against the same numbers.
    enum MouseButton : std::int32_t
    {
        BUTTON_UNSET = -1,
        BUTTON_LEFT = 0,
        BUTTON_RIGHT = 1,
        BUTTON_MIDDLE = 2,
        // The side buttons (back and forward on most mice); further buttons count on from 5.
        BUTTON_4 = 3,
        BUTTON_5 = 4,
    };

    explicit EventMouse(MouseEventType mouseEventCode)
        : Event(Type::MOUSE)
        , _mouseEventType(mouseEventCode)
    {
    }

    MouseEventType getMouseEventType() const { return _mouseEventType; }

    // Unlike Touch::setTouchInfo, the first call leaves the previous point at (0, 0).
    void setCursorPosition(float x, float y);
    float getCursorX() const { return _x; }
    float getCursorY() const { return _y; }

    void setScrollData(float scrollX, float scrollY)
    {
        _scrollX = scrollX;
        _scrollY = scrollY;
    }
    float getScrollX() const { return _scrollX; }
    float getScrollY() const { return _scrollY; }

    void setMouseButton(int button) { _mouseButton = button; }
    int getMouseButton() const { return _mouseButton; }

private:
    MouseEventType _mouseEventType;
    int _mouseButton = BUTTON_UNSET;
    float _x = 0;
    float _y = 0;
    float _scrollX = 0;
    float _scrollY = 0;
};

} // namespace kite
