#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kite {

// Named observers that scripts register; the script engine looks their handlers up by name when it
// delivers a notification.
class NotificationCenter
{
public:
    static NotificationCenter* getInstance();
    static void destroyInstance();

    // Observers are kept in registration order.
    void addScriptObserver(const std::string& name, int32_t handlerId);

    // The handler of the first observer registered under exactly that name; 0 for an empty name or
    // when none matches.
    int32_t getObserverHandlerByName(const std::string& name) const;

private:
    struct Observer
    {
        std::string name;
        int32_t handlerId;
    };

    NotificationCenter() = default;

    std::vector<Observer> _observers;
};

} // namespace kite
