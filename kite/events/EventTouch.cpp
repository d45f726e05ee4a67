/*
 * Builds a touch event with room reserved for MAX_TOUCHES pointers.
 */
#include "kite/events/EventTouch.h"

namespace kite {

EventTouch::EventTouch()
    : Event(Type::TOUCH)
{
    _touches.reserve(MAX_TOUCHES);
}

} // namespace kite
