#pragma once

#include <functional>
#include <string>
#include <vector>

// The app's local notifications and its icon badge. Pending notifications are kept in
// "local-notifications.plist" in the writable folder, so a later launch still knows them; one
// that comes due while the game runs fires at the next frame. Main thread only.
class LocalNotifications
{
public:
    struct Notification
    {
        // Seconds since the epoch.
        double fireTime = 0;
        std::string text;
        std::string key;
    };

    static LocalNotifications* getInstance();
    static void destroyInstance();

    static std::string path();

    // Schedules one notification, `seconds` from now.
    void schedule(const std::string& text, int seconds, const std::string& key);
    // Cancels every notification and clears the badge.
    void removeAll();
    // At launch: the notifications that came due while the game was not running are logged as
    // missed and dropped; the others wait.
    void dropMissed();
    // Fires what is due: logs "local notification: <text>" and hands the text to the fire
    // handler. Called every frame while notifications wait.
    void fireDue();

    std::vector<Notification> pending() const;

    int getBadgeNumber() const { return _badgeNumber; }
    void setBadgeNumber(int number) { _badgeNumber = number; }

    // Told of every notification that fires (the app shell decides about the badge); without
    // one, the notification only clears the badge, as for an app that is active.
    void setFireHandler(std::function<void(const std::string& text)> handler);

private:
    LocalNotifications() = default;
    ~LocalNotifications();

    void save(const std::vector<Notification>& notifications);
    void watchFrames(bool watch);

    int _badgeNumber = 0;
    // The earliest fire time of what waits, so that frames read the file only when one is due.
    double _nextFireTime = 0;
    std::function<void(const std::string&)> _fireHandler;
};
