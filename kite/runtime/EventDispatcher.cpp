#include "kite/runtime/EventDispatcher.h"

namespace kite {

void EventDispatcher::dispatchEvent(Event*) {}
void EventDispatcher::removeAllEventListeners() {}

} // namespace kite
