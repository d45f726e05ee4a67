/*
 * Copies a handler's name, observer and scale onto another, leaving the target's type name alone.
 */
#include "kite/particle3d/pu/PUEventHandler.h"

namespace kite {

void PUEventHandler::copyAttributesTo(PUEventHandler* eventHandler)
{
    eventHandler->_name = _name;
    eventHandler->_parentObserver = _parentObserver;
    eventHandler->_eventHandlerScale = _eventHandlerScale;
}

} // namespace kite
