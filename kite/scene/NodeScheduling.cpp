/*
 * Registers the node's per-frame update and its selectors with the scheduler, and carries out that
 * update. Registrations made while the node is not running start paused until resume() is called.
 * Each update goes first to the script handler, if one is set, and then to the components.
 */
#include "kite/scene/Node.h"

#include "kite/events/ComponentContainer.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/events/Timer.h"

namespace kite {

// ---- scheduling ------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority)
{
    _scheduler->schedulePerFrame([this](float delta) { update(delta); }, this, priority, !_running);
}

void Node::scheduleUpdateWithPriorityLua(int handler, int priority)
{
    // Must come before the new handler is stored: it removes the old one from the script engine,
    // and overwriting the number first would lose track of it.
    unscheduleUpdate();
    _updateScriptHandler = handler;
    _scheduler->schedulePerFrame([this](float delta) { update(delta); }, this, priority, !_running);
}

void Node::unscheduleUpdate()
{
    _scheduler->unscheduleUpdate(this);
    // Zero means that no script handler is set, so there is nothing to hand back to the engine.
    if (!_updateScriptHandler)
        return;
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine())
        engine->removeScriptHandler(_updateScriptHandler);
    // Reset even when no engine is installed, so that update() stops sending events for this
    // handler.
    _updateScriptHandler = 0;
}

void Node::schedule(SchedulerSelector selector)
{
    // An interval of 0 with endless repeats and no delay.
    schedule(selector, 0.0f, REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SchedulerSelector selector, float interval)
{
    schedule(selector, interval, REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SchedulerSelector selector, float interval, uint32_t repeat, float delay)
{
    _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::unschedule(SchedulerSelector selector)
{
    if (!selector)
        return;
    _scheduler->unschedule(selector, this);
}

void Node::unscheduleAllCallbacks()
{
    _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(SchedulerSelector selector) const
{
    return _scheduler->isScheduled(selector, this);
}

void Node::update(float delta)
{
    // The script may remove this node and drop its last reference: it must outlive the update.
    retain();
    if (_updateScriptHandler)
    {
        if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine())
        {
            // Both structures live on the stack and point to each other's data, so they are valid
            // only during sendEvent.
            ScheduleEventData data{_updateScriptHandler, delta, nullptr};
            ScriptEngineEvent event{ScriptEventKind::SCHEDULE, &data};
            engine->sendEvent(&event);
        }
    }
    // Tested after the script has run, so components the script added or removed are taken into
    // account.
    if (_componentContainer && !_componentContainer->isEmpty())
        _componentContainer->visit(delta);
    // Nothing may touch the node after this line, as it may drop the last reference.
    release();
}

void Node::updateTransform()
{
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->updateTransform();
}

} // namespace kite
