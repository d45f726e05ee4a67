/*
 * Keeps a list of callbacks under names and runs those that match a posted name, in the order they
 * were added, on the posting thread.
 */
#include "kite/audio/linux/CDNotificationCenter.h"

#include <algorithm>

namespace KiteAudio {

CDNotificationCenter* CDNotificationCenter::defaultCenter()
{
    // Never destroyed: the audio engine may be ended from a static destructor at exit.
    static CDNotificationCenter* center = new CDNotificationCenter();
    return center;
}

void CDNotificationCenter::addObserver(const void* owner, const std::string& name,
                                       Observer observer)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.push_back(Entry{owner, name, std::move(observer)});
}

void CDNotificationCenter::removeObserver(const void* owner)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The owner is just a key to compare: all its entries go, whatever their names.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [owner](const Entry& entry) { return entry.owner == owner; }),
                   _entries.end());
}

void CDNotificationCenter::postNotification(const std::string& name)
{
    std::vector<Observer> observers;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const Entry& entry : _entries)
            if (entry.name == name)
                observers.push_back(entry.observer);
    }
    // Called with the lock released, so an observer may add, remove or post itself; the mutex is
    // not recursive and would deadlock otherwise.
    for (const Observer& observer : observers)
        observer();
}

} // namespace KiteAudio
