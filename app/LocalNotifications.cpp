/*
 * Keeps pending notifications in a plist and fires them from a per-frame check while the game
 * runs. Each change reads the whole list, edits it and passes it to save, which writes it back,
 * works out the earliest fire time and turns the frame check on or off. A new instance watches
 * nothing until its first save, so a launch calls dropMissed to pick up what an earlier run left
 * behind.
 */
#include "app/LocalNotifications.h"

#include "app/PlistRecord.h"
#include "kite/platform/FileUtils.h"
#include "kite/frame/Director.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

LocalNotifications* s_instance = nullptr;
const char* const kListKey = "notifications";
const char* const kReader = "LocalNotifications";

double now()
{
    using namespace std::chrono;
    // Wall-clock time, not a steady clock, because the values are stored and compared again in a
    // later launch. Setting the system clock therefore moves when a notification comes due.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

LocalNotifications* LocalNotifications::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new LocalNotifications();
    return s_instance;
}

void LocalNotifications::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

LocalNotifications::~LocalNotifications()
{
    // The scheduled update holds this, so it has to go before the object does.
    watchFrames(false);
}

std::string LocalNotifications::path()
{
    return kite::FileUtils::getInstance()->getWritablePath() + "local-notifications.plist";
}

std::vector<LocalNotifications::Notification> LocalNotifications::pending() const
{
    std::vector<Notification> notifications;
    const kite::ValueMap root = PlistRecord::read(path(), kReader);
    const auto list = root.find(kListKey);
    if (list == root.end())
        return notifications;
    for (const kite::Value& item : list->second.asValueVector())
    {
        const kite::ValueMap& entry = item.asValueMap();
        Notification notification;
        // A field missing from the entry reads as the null value, so an incomplete entry is still
        // listed.
        const auto field = [&entry](const char* name) {
            const auto found = entry.find(name);
            return found != entry.end() ? found->second : kite::Value::Null;
        };
        notification.fireTime = field("fireTime").asDouble();
        notification.text = field("text").asString();
        notification.key = field("key").asString();
        notifications.push_back(notification);
    }
    return notifications;
}

void LocalNotifications::save(const std::vector<Notification>& notifications)
{
    kite::ValueVector list;
    for (const Notification& notification : notifications)
        list.emplace_back(kite::ValueMap{{"fireTime", kite::Value(notification.fireTime)},
                                         {"text", kite::Value(notification.text)},
                                         {"key", kite::Value(notification.key)}});
    kite::FileUtils* files = kite::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath());
    // What stands in the file's place is left as it is: the notifications wait until the game ends.
    // A failed write is logged by the writer.
    PlistRecord::write(path(), kReader, kite::ValueMap{{kListKey, kite::Value(std::move(list))}});
    // Infinity is the value for an empty list: no time reaches it, so fireDue returns at once.
    // Otherwise the minimum wins: fire times 100 and 40 leave 40.
    _nextFireTime = std::numeric_limits<double>::infinity();
    for (const Notification& notification : notifications)
        _nextFireTime = std::min(_nextFireTime, notification.fireTime);
    watchFrames(!notifications.empty());
}

void LocalNotifications::schedule(const std::string& text, int seconds, const std::string& key)
{
    std::vector<Notification> notifications = pending();
    // Added without looking for an equal text or key, so duplicates each fire. At time 1000, 30
    // seconds gives 1030; zero or negative seconds are due at the next frame's check.
    notifications.push_back({now() + seconds, text, key});
    save(notifications);
}

void LocalNotifications::removeAll()
{
    save({});
    _badgeNumber = 0;
}

void LocalNotifications::dropMissed()
{
    const double time = now();
    std::vector<Notification> waiting;
    for (const Notification& notification : pending())
    {
        if (notification.fireTime <= time)
            kite::log("local notification missed while the game was not running: %s",
                      notification.text.c_str());
        else
            waiting.push_back(notification);
    }
    // Saved even when nothing was missed: this is what sets _nextFireTime and starts the frame
    // check for notifications from an earlier run.
    save(waiting);
}

void LocalNotifications::fireDue()
{
    const double time = now();
    // Spares the file read on frames where nothing can be due. Before the first save the field is
    // 0, so a direct call goes on to the file.
    if (time < _nextFireTime)
        return;
    // A fire time equal to now counts as due. At time 50 with 40, 50 and 60 pending, the first two
    // fire in list order, 60 is saved back and becomes _nextFireTime.
    std::vector<Notification> waiting;
    std::vector<std::string> due;
    for (const Notification& notification : pending())
    {
        if (notification.fireTime <= time)
            due.push_back(notification.text);
        else
            waiting.push_back(notification);
    }
    if (due.empty())
        return;
    // Saved first: a handler may schedule new notifications.
    save(waiting);
    for (const std::string& text : due)
    {
        kite::log("local notification: %s", text.c_str());
        if (_fireHandler)
            _fireHandler(text);
        else
            _badgeNumber = 0;
    }
}

void LocalNotifications::setFireHandler(std::function<void(const std::string&)> handler)
{
    // Replaces the earlier handler; an empty function brings back the plain clearing of the badge.
    _fireHandler = std::move(handler);
}

void LocalNotifications::watchFrames(bool watch)
{
    // Lets the destructor run when there is no Director. Notifications saved in that state are
    // stored, but no frame check is set up for them.
    if (!kite::Director::exists())
        return;
    // Asked of the Director each time: a new Director brings a new scheduler. Scheduling an update
    // that exists changes nothing.
    kite::Scheduler* scheduler = kite::Director::getInstance()->getScheduler();
    // Passing this as the target ties the update to the instance, which is how the call below
    // finds it again.
    if (watch)
        scheduler->schedulePerFrame([this](float) { fireDue(); }, this, 0, false);
    else
        scheduler->unscheduleUpdate(this);
}
