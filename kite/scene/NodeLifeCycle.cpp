/*
 * Takes a node through entering, transition, exit and cleanup, and swaps the services it relies
 * on. Each step runs the node's own callback first where there is one, then passes down to the
 * children. Entering resumes the scheduler, actions and event listeners for the node, and exiting
 * pauses them. The _running flag set here is what scheduling and running actions read to decide
 * whether to start paused.
 */
#include "kite/scene/Node.h"

#include "kite/scene/ActionManager.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"

namespace kite {

// ---- life cycle ------------------------------------------------------------------------------

void Node::sendScriptNodeEvent(int action)
{
    if (_scriptType == static_cast<int>(ScriptType::LUA))
        ScriptEngineManager::sendEventToLua(this, action);
}

// Children are walked by index with the count read each time: a life-cycle hook may add or remove
// children of its parent.
void Node::onEnter()
{
    // Runs before anything has changed: the node is not yet marked as running and its children
    // have not entered.
    if (_onEnterCallback)
        _onEnterCallback();
    _isTransitionFinished = false;
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->onEnter();
    // Comes after the children's loop, so an action that a child's hook runs on this node, added
    // as paused because _running is still false, is resumed here as well.
    resume();
    _running = true;
    sendScriptNodeEvent(NodeEventData::ENTER);
}

void Node::onEnterTransitionDidFinish()
{
    if (_onEnterTransitionDidFinishCallback)
        _onEnterTransitionDidFinishCallback();
    _isTransitionFinished = true;
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->onEnterTransitionDidFinish();
    sendScriptNodeEvent(NodeEventData::ENTER_TRANSITION_FINISHED);
}

void Node::onExitTransitionDidStart()
{
    if (_onExitTransitionDidStartCallback)
        _onExitTransitionDidStartCallback();
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->onExitTransitionDidStart();
    sendScriptNodeEvent(NodeEventData::EXIT_TRANSITION_STARTED);
}

void Node::onExit()
{
    if (_onExitCallback)
        _onExitCallback();
    pause();
    // Already false when the children exit, so what their hooks start on this node begins paused.
    _running = false;
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->onExit();
    sendScriptNodeEvent(NodeEventData::EXIT);
}

void Node::cleanup()
{
    // Unlike onExit, which only pauses, this drops the node's actions and scheduled callbacks; a
    // later resume() cannot bring them back.
    stopAllActions();
    unscheduleAllCallbacks();
    if (_scriptType != static_cast<int>(ScriptType::NONE))
        ScriptEngineManager::sendEventToLua(this, NodeEventData::CLEANUP);
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->cleanup();
}

// ---- services --------------------------------------------------------------------------------

namespace {

// Hands the node a new service after `releaseOld` let go of what the old one held for the node; a
// null service is refused with a log line, the same one changes nothing.
template <class Service, class ReleaseOld>
void replaceService(Service*& held, Service* service, const char* serviceName,
                    ReleaseOld releaseOld)
{
    if (!service)
    {
        log("Node: a node needs a %s; null is ignored", serviceName);
        return;
    }
    if (service == held)
        return;
    // Has to come before the swap, while held still points to the old service and the node's
    // reference keeps it alive.
    releaseOld(held);
    assignRetained(held, service);
}

} // namespace

void Node::setScheduler(Scheduler* scheduler)
{
    // Callbacks on the old scheduler are dropped, not moved: whoever needs them must schedule them
    // again after the change.
    replaceService(_scheduler, scheduler, "Scheduler",
                   [this](Scheduler* old) { old->unscheduleAllForTarget(this); });
}

void Node::setActionManager(ActionManager* actionManager)
{
    // Actions still running on the old manager end here and are not carried over to the new one.
    replaceService(_actionManager, actionManager, "ActionManager",
                   [this](ActionManager* old) { old->removeAllActionsFromTarget(this); });
}

void Node::setEventDispatcher(EventDispatcher* dispatcher)
{
    replaceService(_eventDispatcher, dispatcher, "EventDispatcher", [this](EventDispatcher* old) {
        old->removeEventListenersForTarget(this, false);
    });
}

void Node::pause()
{
    // Covers this node only; in onExit each child pauses itself. _running stays as it is, so an
    // action run on a running node after a bare pause() is not added as paused.
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this, false);
}

void Node::resume()
{
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this, false);
}

} // namespace kite
