/*
 * Prepares a listener so that the dispatcher passes it by until it is registered and unpaused;
 * checkAvailable tests only the callback.
 */
#include "kite/events/EventListener.h"

namespace kite {

bool EventListener::init(Type type, const ListenerID& listenerID,
                         const std::function<void(Event*)>& callback)
{
    _onEvent = callback;
    _type = type;
    _listenerID = listenerID;
    _isRegistered = false;
    _paused = true;
    _isEnabled = true;
    return true;
}

bool EventListener::checkAvailable()
{
    return _onEvent != nullptr;
}

} // namespace kite
