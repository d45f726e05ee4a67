/*
 * Records the cursor's coordinates and moves the inherited pointer location to them.
 */
#include "kite/events/EventMouse.h"

namespace kite {

void EventMouse::setCursorPosition(float x, float y)
{
    _x = x;
    _y = y;
    moveTo(Vec2(x, y), false);
}

} // namespace kite
