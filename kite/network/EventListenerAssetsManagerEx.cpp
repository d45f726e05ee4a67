/*
 * Ties a callback to one manager's events: create() refuses a null manager, and init() registers a
 * lambda under the manager's event name that passes each event on with its own type. clone() goes
 * through create() again, so the same check holds.
 */
#include "kite/network/EventListenerAssetsManagerEx.h"

#include "kite/network/AssetsManagerEx.h"
#include "kite/network/EventAssetsManagerEx.h"
#include "kite/runtime/Log.h"

namespace kite::extension {

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::create(AssetsManagerEx* manager,
                                                                   const Callback& callback)
{
    if (manager == nullptr)
    {
        log("EventListenerAssetsManagerEx::create: no manager");
        return nullptr;
    }
    return createAutoreleased<EventListenerAssetsManagerEx>(manager, callback);
}

bool EventListenerAssetsManagerEx::init(AssetsManagerEx* manager, const Callback& callback)
{
    _assetsManager = manager;
    _onAssetsManagerEvent = callback;
    // The lambda uses this listener's own copy of the callback, so it must not outlive the
    // listener. An event of another type under this name reaches the callback as null.
    return EventListenerCustom::init(manager->getEventName(), [this](EventCustom* event) {
        if (_onAssetsManagerEvent)
            _onAssetsManagerEvent(dynamic_cast<EventAssetsManagerEx*>(event));
    });
}

bool EventListenerAssetsManagerEx::checkAvailable()
{
    return EventListenerCustom::checkAvailable() && _assetsManager != nullptr
           && _onAssetsManagerEvent != nullptr;
}

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::clone()
{
    return create(_assetsManager, _onAssetsManagerEvent);
}

} // namespace kite::extension
