/*
 * Drives everything that runs per frame: update callbacks by priority, then timers grouped by
 * target, then script timers, then functions queued for the main thread. Callbacks may schedule
 * and unschedule while update walks these collections, so removals are deferred wherever a walk
 * still needs the item. Per-frame entries are marked while _updateHashLocked is set, a running
 * timer is retained until it returns, and the target being walked is removed after its turn. Each
 * list has an index by target that must change together with it.
 */
#include "kite/events/Scheduler.h"

#include <climits>

#include "kite/runtime/RefPtrArray.h"
#include "kite/events/SchedulerScriptHandlerEntry.h"
#include "kite/events/Timer.h"
#include "kite/events/TimerScriptHandler.h"

namespace kite {

namespace {
constexpr ssize_t initialTimerCapacity = 10;
constexpr ssize_t initialScriptEntryCapacity = 20;
constexpr size_t initialQueueCapacity = 30;

// Gives the position of the first match, or -1, which removeTimerAt accepts as nothing to remove.
template <class Predicate>
ssize_t findTimerIndex(const RefPtrArray* timers, Predicate matches)
{
    for (ssize_t i = 0; i < timers->count; ++i)
    {
        if (matches(timers->items[i]))
        {
            return i;
        }
    }
    return -1;
}

// One target's array can mix selector and callback timers, so the cast filters out the other kind
// before comparing.
auto hasSelector(SchedulerSelector selector)
{
    return [selector](Ref* timer) {
        auto* selectorTimer = dynamic_cast<TimerTargetSelector*>(timer);
        return selectorTimer != nullptr && selectorTimer->getSelector() == selector;
    };
}

auto hasKey(const std::string& key)
{
    // The key is captured by reference, so the predicate must not outlive the caller's string; the
    // callers here use it up within one expression.
    return [&key](Ref* timer) {
        auto* callbackTimer = dynamic_cast<TimerTargetCallback*>(timer);
        return callbackTimer != nullptr && callbackTimer->getKey() == key;
    };
}
} // namespace

Scheduler::Scheduler()
    : _timeScale(1.0f)
    , _currentTarget(nullptr)
    , _currentTargetSalvaged(false)
    , _updateHashLocked(false)
    , _runningScriptTimers(false)
    , _functionsToPerformCount(0)
{
    _scriptHandlerEntries.reserve(initialScriptEntryCapacity);
    _functionsToPerform.reserve(initialQueueCapacity);
}

Scheduler::~Scheduler()
{
    // Queued functions are dropped unrun; the script entries go with their vector.
    unscheduleAll();
}

// Per-frame updates

void Scheduler::schedulePerFrame(const std::function<void(float)>& callback, void* target,
                                 int priority, bool paused)
{
    auto found = _updateRecords.find(target);
    if (found != _updateRecords.end())
    {
        UpdateEntry& entry = *found->second.entry;
        // During a tick the lists are being walked: keep the entry where it is.
        if (entry.priority == priority || _updateHashLocked)
        {
            // Clearing the mark revives an entry that was unscheduled earlier in the same tick,
            // before removeMarkedUpdates can erase it.
            entry.markedForDeletion = false;
            entry.paused = paused;
            return;
        }
        // The lists are not locked on this path, so the old entry is erased at once and the code
        // below inserts one at the new priority.
        unscheduleUpdate(target);
    }

    if (priority == 0)
    {
        _updatesZeroList.push_back(UpdateEntry{callback, target, priority, paused, false});
        // The record keeps the list and the position in it, so the entry can later be erased
        // without a search.
        _updateRecords[target] = UpdateRecord{&_updatesZeroList, std::prev(_updatesZeroList.end())};
    }
    else
    {
        insertUpdate(priority < 0 ? _updatesNegativeList : _updatesPositiveList, callback, target,
                     priority, paused);
    }
}

void Scheduler::insertUpdate(UpdateList& list, const std::function<void(float)>& callback,
                             void* target, int priority, bool paused)
{
    // Before the first entry of strictly greater priority, so equal priorities keep their order.
    auto position = list.begin();
    // With priorities 1, 3 and 5 in the list, a new 3 steps over 1 and 3 and lands before the 5.
    while (position != list.end() && position->priority <= priority)
    {
        ++position;
    }
    auto entry = list.insert(position, UpdateEntry{callback, target, priority, paused, false});
    _updateRecords[target] = UpdateRecord{&list, entry};
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (target == nullptr)
    {
        return;
    }
    auto found = _updateRecords.find(target);
    if (found == _updateRecords.end())
    {
        return;
    }
    // During a tick the walk in update may be standing on this entry or have saved it as its
    // successor. Erasing it would leave that iterator dangling, so it is only marked.
    if (_updateHashLocked)
    {
        found->second.entry->markedForDeletion = true;
    }
    else
    {
        removeUpdateFromHash(found);
    }
}

void Scheduler::removeUpdateFromHash(std::unordered_map<void*, UpdateRecord>::iterator record)
{
    // The list entry goes first, because the record being erased next is what says where it is.
    record->second.list->erase(record->second.entry);
    _updateRecords.erase(record);
}

void Scheduler::unscheduleUpdatesFrom(UpdateList& list, int minPriority)
{
    for (auto it = list.begin(); it != list.end();)
    {
        // Step on before unscheduling, since outside a tick unscheduleUpdate erases the current
        // entry.
        auto current = it++;
        if (current->priority >= minPriority)
        {
            unscheduleUpdate(current->target);
        }
    }
}

void Scheduler::removeMarkedUpdates(UpdateList& list)
{
    for (auto it = list.begin(); it != list.end();)
    {
        auto current = it++;
        if (current->markedForDeletion)
        {
            // Every list entry has a record under its target, so the lookup succeeds as long as
            // both are added and removed together.
            removeUpdateFromHash(_updateRecords.find(current->target));
        }
    }
}

// Timers

Scheduler::TimerElementList::iterator Scheduler::findTimerElement(const void* target)
{
    auto found = _timerElementIndex.find(target);
    return found == _timerElementIndex.end() ? _timerElements.end() : found->second;
}

const Scheduler::TimerElement* Scheduler::getTimerElement(const void* target) const
{
    auto found = _timerElementIndex.find(target);
    return found == _timerElementIndex.end() ? nullptr : &*found->second;
}

// Finds the target's element or makes an empty one. Callers add a timer straight away, because an
// element is otherwise removed only when its last timer goes.
Scheduler::TimerElement& Scheduler::timerElementFor(void* target, bool paused)
{
    auto found = findTimerElement(target);
    if (found != _timerElements.end())
    {
        return *found; // an existing element keeps its paused state
    }
    _timerElements.push_back(
        TimerElement{RefPtrArray::create(initialTimerCapacity), target, 0, nullptr, false, paused});
    auto element = std::prev(_timerElements.end());
    _timerElementIndex[target] = element;
    return *element;
}

void Scheduler::addTimer(TimerElement& element, Timer* timer)
{
    element.timers->append(timer);
    timer->release(); // the array holds it now
}

void Scheduler::schedule(SchedulerSelector selector, Ref* target, float interval, uint32_t repeat,
                         float delay, bool paused)
{
    TimerElement& element = timerElementFor(target, paused);
    ssize_t existing = findTimerIndex(element.timers, hasSelector(selector));
    if (existing != -1)
    {
        // Scheduling the same selector again changes only the interval of the existing timer; the
        // repeat, delay and paused arguments of the second call are not applied.
        static_cast<Timer*>(element.timers->items[existing])->setInterval(interval);
        return;
    }
    auto* timer = new TimerTargetSelector();
    timer->initWithSelector(this, selector, target, interval, repeat, delay);
    addTimer(element, timer);
}

void Scheduler::schedule(SchedulerSelector selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::schedule(const SchedulerCallback& callback, void* target, float interval,
                         uint32_t repeat, float delay, bool paused, const std::string& key)
{
    TimerElement& element = timerElementFor(target, paused);
    // The key identifies the timer within its target, so the same key under another target is a
    // separate timer.
    ssize_t existing = findTimerIndex(element.timers, hasKey(key));
    if (existing != -1)
    {
        static_cast<Timer*>(element.timers->items[existing])->setInterval(interval);
        return;
    }
    auto* timer = new TimerTargetCallback();
    timer->initWithCallback(this, callback, target, key, interval, repeat, delay);
    addTimer(element, timer);
}

void Scheduler::schedule(const SchedulerCallback& callback, void* target, float interval,
                         bool paused, const std::string& key)
{
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(SchedulerSelector selector, Ref* target)
{
    if (target == nullptr || selector == nullptr)
    {
        return;
    }
    auto element = findTimerElement(target);
    if (element != _timerElements.end())
    {
        removeTimerAt(element, findTimerIndex(element->timers, hasSelector(selector)));
    }
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (target == nullptr || key.empty())
    {
        return;
    }
    auto element = findTimerElement(target);
    if (element != _timerElements.end())
    {
        removeTimerAt(element, findTimerIndex(element->timers, hasKey(key)));
    }
}

void Scheduler::removeTimerAt(TimerElementList::iterator element, ssize_t index)
{
    if (index == -1)
    {
        return;
    }
    // This check has to come before removeAt: the array may hold the last reference to the timer
    // whose update is on the call stack.
    if (element->timers->items[index] == element->currentTimer)
    {
        keepCurrentTimerAlive(*element);
    }
    element->timers->removeAt(index, true);
    // Keeps the walk in runTimers in step. If the timer at 1 is running and 0 is removed, the
    // running one shifts to 0 and the index follows; the loop's increment then reaches the next
    // timer. Removing 0 while it runs gives -1, which the increment turns back into 0.
    if (element->timerIndex >= index)
    {
        --element->timerIndex;
    }
    if (element->timers->count == 0)
    {
        removeEmptyTimerElement(element);
    }
}

void Scheduler::keepCurrentTimerAlive(TimerElement& element)
{
    // It is running: keep it alive until its update returns.
    if (element.currentTimer != nullptr && !element.currentTimerSalvaged)
    {
        element.currentTimer->retain();
        element.currentTimerSalvaged = true;
    }
}

void Scheduler::removeEmptyTimerElement(TimerElementList::iterator element)
{
    // runTimers still needs this element to read its count and to advance from it. Any other
    // element can go at once, because the loop takes its successor only after the timers have run.
    if (_currentTarget == &*element)
    {
        _currentTargetSalvaged = true; // the timers loop removes it after its turn
    }
    else
    {
        removeTimerElement(element);
    }
}

void Scheduler::removeTimerElement(TimerElementList::iterator element)
{
    // The element is erased last, since its timers and its target are read from it first.
    RefPtrArray::destroy(element->timers);
    _timerElementIndex.erase(element->target);
    _timerElements.erase(element);
}

bool Scheduler::isScheduled(SchedulerSelector selector, const Ref* target) const
{
    const TimerElement* element = getTimerElement(target);
    return element != nullptr && findTimerIndex(element->timers, hasSelector(selector)) != -1;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    const TimerElement* element = getTimerElement(target);
    return element != nullptr && findTimerIndex(element->timers, hasKey(key)) != -1;
}

// Everything

void Scheduler::unscheduleAllForTarget(void* target)
{
    if (target == nullptr)
    {
        return;
    }
    auto element = findTimerElement(target);
    if (element != _timerElements.end())
    {
        // currentTimer is null unless one of this target's timers is running, so in the usual case
        // this does nothing.
        keepCurrentTimerAlive(*element);
        element->timers->removeAll();
        removeEmptyTimerElement(element);
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll()
{
    // No int is below INT_MIN, so all three update lists are walked and every entry in them
    // qualifies.
    unscheduleAllWithMinPriority(INT_MIN);
}

void Scheduler::unscheduleAllWithMinPriority(int minPriority)
{
    for (auto it = _timerElements.begin(); it != _timerElements.end();)
    {
        void* target = it->target;
        // Advance first, because the call below can erase the element just read.
        ++it;
        unscheduleAllForTarget(target);
    }

    // The tests skip lists that cannot contain a match. With a minimum of 1 only the positive list
    // is walked; with -1 the negative list gives up its -1 entries, and the other two are emptied
    // entirely.
    if (minPriority < 0)
    {
        unscheduleUpdatesFrom(_updatesNegativeList, minPriority);
    }
    if (minPriority <= 0)
    {
        unscheduleUpdatesFrom(_updatesZeroList, minPriority);
    }
    unscheduleUpdatesFrom(_updatesPositiveList, minPriority);

    if (_runningScriptTimers)
    {
        // The script timer walk holds an entry that may be running right now: only mark, the walk
        // erases marked entries.
        for (SchedulerScriptHandlerEntry* entry : _scriptHandlerEntries)
        {
            entry->markedForDeletion();
        }
    }
    else
    {
        _scriptHandlerEntries.clear();
    }
}

// Pausing

void Scheduler::pauseTarget(void* target)
{
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(void* target)
{
    setTargetPaused(target, false);
}

// Timers and the per-frame update are independent, so either may be missing. A target with neither
// is ignored and the request is not remembered for later scheduling; script timers are not
// affected.
void Scheduler::setTargetPaused(void* target, bool paused)
{
    auto element = findTimerElement(target);
    if (element != _timerElements.end())
    {
        element->paused = paused;
    }
    auto update = _updateRecords.find(target);
    if (update != _updateRecords.end())
    {
        update->second.entry->paused = paused;
    }
}

// Script timers

uint32_t Scheduler::scheduleScriptFunc(uint32_t handler, float interval, bool paused)
{
    SchedulerScriptHandlerEntry* entry =
        SchedulerScriptHandlerEntry::create(static_cast<int32_t>(handler), interval, paused);
    _scriptHandlerEntries.pushBack(entry);
    // Callers need this entry id, not the handler, to unschedule the timer.
    return static_cast<uint32_t>(entry->getEntryId());
}

void Scheduler::unscheduleScriptEntry(uint32_t entryId)
{
    // Only marks the entry, even outside a tick; the next runScriptTimers erases it when it gets
    // there. An unknown id changes nothing.
    for (auto it = _scriptHandlerEntries.rbegin(); it != _scriptHandlerEntries.rend(); ++it)
    {
        if (static_cast<uint32_t>((*it)->getEntryId()) == entryId)
        {
            (*it)->markedForDeletion();
            return;
        }
    }
}

// Main-thread queue

void Scheduler::performFunctionInMainThread(const std::function<void()>& function)
{
    std::lock_guard<std::mutex> lock(_performMutex);
    _functionsToPerform.push_back(function);
    // Stored under the lock, so the count matches the queue, while runQueuedFunctions can check
    // for an empty queue without taking the mutex.
    _functionsToPerformCount.store(_functionsToPerform.size());
}

// The tick

void Scheduler::update(float dt)
{
    _updateHashLocked = true;
    if (_timeScale != 1.0f)
    {
        // Script timers receive the scaled time too: at a scale of 0.5, a frame of 0.02 counts as
        // 0.01 for everything below.
        dt *= _timeScale;
    }

    // Removals are only marked while the lists are walked, so the saved successor stays valid.
    for (UpdateList* list : {&_updatesNegativeList, &_updatesZeroList, &_updatesPositiveList})
    {
        for (auto it = list->begin(); it != list->end();)
        {
            auto current = it++;
            // The mark is tested as well, so an update unscheduled by an earlier callback in this
            // tick is not called again.
            if (!current->paused && !current->markedForDeletion)
            {
                current->callback(dt);
            }
        }
    }

    runTimers(dt);

    // Runs after the timers, since their callbacks can mark updates too, and before the lock is
    // lifted.
    removeMarkedUpdates(_updatesNegativeList);
    removeMarkedUpdates(_updatesZeroList);
    removeMarkedUpdates(_updatesPositiveList);
    _updateHashLocked = false;
    // _currentTarget still points at the last element walked. Left set, it would make a later
    // unschedule of that target wait for a loop that has already ended.
    _currentTarget = nullptr;

    runScriptTimers(dt);
    runQueuedFunctions();
}

void Scheduler::runTimers(float dt)
{
    for (auto it = _timerElements.begin(); it != _timerElements.end();)
    {
        TimerElement& element = *it;
        _currentTarget = &element;
        _currentTargetSalvaged = false;

        if (!element.paused)
        {
            // The count is read every step: timers may be added or removed by the timers themselves.
            for (element.timerIndex = 0; element.timerIndex < element.timers->count;
                 ++element.timerIndex)
            {
                element.currentTimer =
                    static_cast<Timer*>(element.timers->items[element.timerIndex]);
                // Cleared before each update, so a set flag afterwards means this very timer was
                // removed while it ran and holds the extra reference released below.
                element.currentTimerSalvaged = false;
                element.currentTimer->update(dt);
                if (element.currentTimerSalvaged)
                {
                    element.currentTimer->release();
                }
                element.currentTimer = nullptr;
            }
        }

        // Taken only now, so an element removed by the timers above is not visited.
        ++it;
        // The count is checked again because a timer may have unscheduled everything for its
        // target and then scheduled something new; the element is in use again and stays.
        if (_currentTargetSalvaged && element.timers->count == 0)
        {
            removeTimerElement(std::prev(it));
        }
    }
}

void Scheduler::runScriptTimers(float dt)
{
    _runningScriptTimers = true;
    // Last to first; entries appended meanwhile wait for the next tick. The size is checked at every
    // step because script callbacks run in between.
    for (ssize_t i = _scriptHandlerEntries.size() - 1; i >= 0; --i)
    {
        if (i >= _scriptHandlerEntries.size())
        {
            // Skips instead of stopping, because i may drop back into range: if the list shrank to
            // 2 entries while i was 4, then 3 and 2 are passed over and the walk resumes at 1.
            continue;
        }
        SchedulerScriptHandlerEntry* entry = _scriptHandlerEntries.at(i);
        if (entry->isMarkedForDeletion())
        {
            // Going backwards, an erase shifts only entries that were already visited, so none is
            // skipped.
            _scriptHandlerEntries.erase(i);
        }
        else if (!entry->isPaused())
        {
            entry->getTimer()->update(dt);
        }
    }
    // From here on, unscheduleAllWithMinPriority may clear the entries directly again.
    _runningScriptTimers = false;
}

void Scheduler::runQueuedFunctions()
{
    // A function queued just after this check is picked up by a later tick.
    if (_functionsToPerformCount.load() == 0)
    {
        return;
    }
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        // Taking the whole queue in one swap keeps the lock short. The queue is left with the
        // empty local vector's storage, hence the new reserve.
        functions.swap(_functionsToPerform);
        _functionsToPerform.reserve(initialQueueCapacity);
        // Reset under the same lock as the swap; done later, it could overwrite the count of a
        // function queued in between and leave that function waiting.
        _functionsToPerformCount.store(0);
    }
    // Outside the lock: a function may queue more, which then run at the next tick.
    for (const auto& function : functions)
    {
        function();
    }
}

} // namespace kite
