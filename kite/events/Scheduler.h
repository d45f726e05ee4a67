#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "kite/runtime/Ref.h"
#include "kite/events/TimerTargetCallback.h"
#include "kite/events/TimerTargetSelector.h"
#include "kite/runtime/Vector.h"

namespace kite {

class SchedulerScriptHandlerEntry;
class Timer;
struct RefPtrArray;

// Runs everything that happens once per frame or after a time span, on the main thread, each time
// the Director ticks it with the frame's delta:
// - per-frame updates, one per target, by ascending priority (equal priorities in scheduling order);
// - timers on a target (selectors or keyed callbacks), in the order their targets were first given one;
// - script timers;
// - functions handed over from any thread, run once at the end of the next tick.
// Targets are never retained.
class Scheduler : public Ref
{
public:
    Scheduler();
    ~Scheduler() override;

    // Factor applied to every delta, script timers included.
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    // One tick.
    void update(float dt);

    // Per-frame updates. Scheduling a target that already has one only changes its priority, and
    // not even that during a tick: then only the paused flag is set.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void schedulePerFrame(const std::function<void(float)>& callback, void* target, int priority,
                          bool paused);
    // During a tick the update is only marked and disappears at the end of the tick.
    void unscheduleUpdate(void* target);

    // Timers. A selector (or key) already scheduled on the target only gets the new interval.
    void schedule(SchedulerSelector selector, Ref* target, float interval, uint32_t repeat,
                  float delay, bool paused);
    void schedule(SchedulerSelector selector, Ref* target, float interval, bool paused);
    void schedule(const SchedulerCallback& callback, void* target, float interval, uint32_t repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerCallback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    // A timer removed while it runs stays alive until its update returns.
    void unschedule(SchedulerSelector selector, Ref* target);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(SchedulerSelector selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const void* target) const;

    // Every timer and the per-frame update of the target.
    void unscheduleAllForTarget(void* target);
    // Every timer, every update and every script timer.
    void unscheduleAll();
    // Every timer, every update whose priority is at least minPriority, and every script timer.
    void unscheduleAllWithMinPriority(int minPriority);

    // Timers and update of the target; script timers are not affected.
    void pauseTarget(void* target);
    void resumeTarget(void* target);

    // Script timers; returns the entry id. Unscheduling only marks: the entry goes at the next tick.
    uint32_t scheduleScriptFunc(uint32_t handler, float interval, bool paused);
    void unscheduleScriptEntry(uint32_t entryId);

    // Callable from any thread. The function runs on the main thread at the end of the next tick,
    // in the order queued.
    void performFunctionInMainThread(const std::function<void()>& function);
    // Runs the queued functions now; update does this too. A paused Director, which does not
    // update its scheduler, still runs them, so a queued resume can take effect.
    void runQueuedFunctions();

private:
    struct UpdateEntry
    {
        std::function<void(float)> callback;
        void* target;
        int priority;
        bool paused;
        bool markedForDeletion;
    };
    using UpdateList = std::list<UpdateEntry>;
    struct UpdateRecord
    {
        UpdateList* list;
        UpdateList::iterator entry;
    };

    struct TimerElement
    {
        RefPtrArray* timers;
        void* target;
        ssize_t timerIndex;
        Timer* currentTimer;
        bool currentTimerSalvaged;
        bool paused;
    };
    using TimerElementList = std::list<TimerElement>;

    void insertUpdate(UpdateList& list, const std::function<void(float)>& callback, void* target,
                      int priority, bool paused);
    void removeUpdateFromHash(std::unordered_map<void*, UpdateRecord>::iterator record);
    void unscheduleUpdatesFrom(UpdateList& list, int minPriority);
    void removeMarkedUpdates(UpdateList& list);

    TimerElement& timerElementFor(void* target, bool paused);
    TimerElementList::iterator findTimerElement(const void* target);
    const TimerElement* getTimerElement(const void* target) const;
    void addTimer(TimerElement& element, Timer* timer);
    void removeTimerAt(TimerElementList::iterator element, ssize_t index);
    void keepCurrentTimerAlive(TimerElement& element);
    void removeEmptyTimerElement(TimerElementList::iterator element);
    void removeTimerElement(TimerElementList::iterator element);
    void setTargetPaused(void* target, bool paused);
    void runTimers(float dt);

    void runScriptTimers(float dt);

    float _timeScale;

    UpdateList _updatesNegativeList;
    UpdateList _updatesZeroList;
    UpdateList _updatesPositiveList;
    std::unordered_map<void*, UpdateRecord> _updateRecords;

    // Iterates in the order targets got their first timer; removals keep the others' order.
    TimerElementList _timerElements;
    std::unordered_map<const void*, TimerElementList::iterator> _timerElementIndex;
    TimerElement* _currentTarget;
    bool _currentTargetSalvaged;
    bool _updateHashLocked;

    Vector<SchedulerScriptHandlerEntry*> _scriptHandlerEntries;
    // While the script timers run, removals only mark entries: the walk erases them.
    bool _runningScriptTimers;

    std::vector<std::function<void()>> _functionsToPerform;
    // Lets the tick skip the mutex while nothing is queued; written under the mutex.
    std::atomic<size_t> _functionsToPerformCount;
    std::mutex _performMutex;
};

} // namespace kite
