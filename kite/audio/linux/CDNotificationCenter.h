#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace KiteAudio {

// Notices of the audio engines ("kCDN_BadAlContext", "kCDN_AsynchLoadComplete",
// "kCDN_AudioManagerInitialised"). Observers are added and removed on the main thread; posts may
// come from worker threads, so observers are called from a snapshot taken under the lock.
class CDNotificationCenter
{
public:
    using Observer = std::function<void()>;

    static CDNotificationCenter* defaultCenter();

    void addObserver(const void* owner, const std::string& name, Observer observer);
    void removeObserver(const void* owner);
    void postNotification(const std::string& name);

private:
    struct Entry
    {
        const void* owner;
        std::string name;
        Observer observer;
    };

    std::mutex _mutex;
    std::vector<Entry> _entries;
};

} // namespace KiteAudio
