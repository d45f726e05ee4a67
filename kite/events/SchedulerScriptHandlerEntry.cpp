/*
 * Builds the entries behind script timers: create numbers an entry, then init gives it a timer of
 * its own, which the destructor releases.
 */
#include "kite/events/SchedulerScriptHandlerEntry.h"

#include "kite/events/TimerScriptHandler.h"

namespace kite {

namespace {
// Incremented without synchronisation, so entries must be created on one thread; the increment
// comes before the use.
int32_t entryCounter = 0;
} // namespace

SchedulerScriptHandlerEntry* SchedulerScriptHandlerEntry::create(int32_t handler, float interval,
                                                                 bool paused)
{
    auto* entry = new SchedulerScriptHandlerEntry(handler, ++entryCounter);
    entry->init(interval, paused);
    entry->autorelease();
    return entry;
}

SchedulerScriptHandlerEntry::SchedulerScriptHandlerEntry(int32_t handler, int32_t entryId)
    : ScriptHandlerEntry(handler, entryId)
{
}

SchedulerScriptHandlerEntry::~SchedulerScriptHandlerEntry()
{
    // Pairs with the new in init.
    _timer->release();
}

void SchedulerScriptHandlerEntry::init(float interval, bool paused)
{
    _timer = new TimerScriptHandler();
    _timer->initWithScriptHandler(_handler, interval);
    _paused = paused;
    _markedForDeletion = false;
}

} // namespace kite
