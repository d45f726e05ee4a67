#pragma once

#include "kite/events/EventListenerCustom.h"

#include <functional>
#include <string>

namespace kite::extension {

class AssetsManagerEx;
class EventAssetsManagerEx;

// Hands the events of one hot-update manager, typed, to a callback. Its listener id is the
// manager's event name, so it never hears another manager's events, nor those of a manager made
// later where this one's stood (event names come from a counter, not an address).
class EventListenerAssetsManagerEx : public EventListenerCustom
{
public:
    using Callback = std::function<void(EventAssetsManagerEx*)>;

    // Null for a null manager (logged).
    static EventListenerAssetsManagerEx* create(AssetsManagerEx* manager, const Callback& callback);

    // Registrable only with a manager and a callback.
    bool checkAvailable() override;
    // Same manager, same callback.
    EventListenerAssetsManagerEx* clone() override;

    AssetsManagerEx* getAssetsManager() const { return _assetsManager; }

protected:
    friend class EventListener;
    EventListenerAssetsManagerEx() = default;
    bool init(AssetsManagerEx* manager, const Callback& callback);

private:
    Callback _onAssetsManagerEvent;
    // Not retained: a listener whose manager is gone simply hears nothing more.
    AssetsManagerEx* _assetsManager = nullptr;
};

} // namespace kite::extension
