// The keyboard and mouse half of GLView: the events a desktop window's keys and mouse become.
#include "kite/platform/GLView.h"

#include "kite/events/EventDispatcher.h"

namespace kite {

void GLView::handleKey(EventKeyboard::KeyCode keyCode, bool pressed)
{
    EventKeyboard event(keyCode, pressed);
    if (_eventDispatcher)
        _eventDispatcher->dispatchEvent(&event);
}

void GLView::handleMouse(EventMouse::MouseEventType type, int button, float x, float y,
                         float scrollX, float scrollY)
{
    EventMouse event(type);
    event.setMouseButton(button);
    const Vec2 point = pixelsToDesignPoint(x, y);
    event.setCursorPosition(point.x, point.y);
    event.setScrollData(scrollX, scrollY);
    if (_eventDispatcher)
        _eventDispatcher->dispatchEvent(&event);
}

} // namespace kite
