/*
 * Stores script observers in one list, owned by an instance that is created on first use, and
 * finds handlers by searching that list from the front.
 */
#include "kite/events/NotificationCenter.h"

namespace kite {

namespace {
NotificationCenter* instance = nullptr;
} // namespace

NotificationCenter* NotificationCenter::getInstance()
{
    if (instance == nullptr)
    {
        instance = new NotificationCenter();
    }
    return instance;
}

void NotificationCenter::destroyInstance()
{
    delete instance;
    // Without this reset, the next getInstance would return the deleted object instead of making
    // an empty one.
    instance = nullptr;
}

void NotificationCenter::addScriptObserver(const std::string& name, int32_t handlerId)
{
    _observers.push_back(Observer{name, handlerId});
}

int32_t NotificationCenter::getObserverHandlerByName(const std::string& name) const
{
    if (name.empty())
    {
        return 0;
    }
    for (const Observer& observer : _observers)
    {
        if (observer.name == name)
        {
            // With handlers 5 and 9 added in that order under one name, the result is 5.
            return observer.handlerId;
        }
    }
    return 0;
}

} // namespace kite
