#include "kite/runtime/EventDispatcher.h"

namespace kite {

void EventDispatcher::dispatchEvent(Event*) {}
void EventDispatcher::removeAllEventListeners() {}
void EventDispatcher::setDirtyForNode(Node*) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::pauseEventListenersForTarget(Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(Node*, bool) {}

} // namespace kite
