#include "kite/scene/Node.h"

#include "kite/actions/ActionManager.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/ComponentContainer.h"
#include "kite/runtime/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Scheduler.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/runtime/Timer.h"
#include "kite/scene/Scene.h"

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
    if (_onEnterCallback)
        _onEnterCallback();
    _isTransitionFinished = false;
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->onEnter();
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
    _running = false;
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->onExit();
    sendScriptNodeEvent(NodeEventData::EXIT);
}

void Node::cleanup()
{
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
    releaseOld(held);
    assignRetained(held, service);
}

} // namespace

void Node::setScheduler(Scheduler* scheduler)
{
    replaceService(_scheduler, scheduler, "Scheduler",
                   [this](Scheduler* old) { old->unscheduleAllForTarget(this); });
}

void Node::setActionManager(ActionManager* actionManager)
{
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

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag)
{
    return _actionManager->getActionByTag(tag, this);
}

ssize_t Node::getNumberOfRunningActions() const
{
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority)
{
    _scheduler->schedulePerFrame([this](float delta) { update(delta); }, this, priority, !_running);
}

void Node::scheduleUpdateWithPriorityLua(int handler, int priority)
{
    unscheduleUpdate();
    _updateScriptHandler = handler;
    _scheduler->schedulePerFrame([this](float delta) { update(delta); }, this, priority, !_running);
}

void Node::unscheduleUpdate()
{
    _scheduler->unscheduleUpdate(this);
    if (!_updateScriptHandler)
        return;
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine())
        engine->removeScriptHandler(_updateScriptHandler);
    _updateScriptHandler = 0;
}

void Node::schedule(SchedulerSelector selector)
{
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
            ScheduleEventData data{_updateScriptHandler, delta, nullptr};
            ScriptEngineEvent event{ScriptEventKind::SCHEDULE, &data};
            engine->sendEvent(&event);
        }
    }
    if (_componentContainer && !_componentContainer->isEmpty())
        _componentContainer->visit(delta);
    release();
}

void Node::updateTransform()
{
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->updateTransform();
}

// ---- components ------------------------------------------------------------------------------

bool Node::addComponent(Component* component)
{
    if (!component)
    {
        log("Node: addComponent: the component is null");
        return false;
    }
    if (!_componentContainer)
        _componentContainer = new ComponentContainer(this);
    return _componentContainer->add(component);
}

bool Node::removeComponent(const std::string& name)
{
    return _componentContainer && _componentContainer->remove(name);
}

bool Node::removeComponent(Component* component)
{
    if (!component)
    {
        log("Node: removeComponent: the component is null");
        return false;
    }
    return _componentContainer && _componentContainer->remove(component);
}

void Node::removeAllComponents()
{
    if (_componentContainer)
        _componentContainer->removeAll();
}

Component* Node::getComponent(const std::string& name)
{
    return _componentContainer ? _componentContainer->get(name) : nullptr;
}

// ---- physics ---------------------------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == _physicsBody)
        return;
    if (_physicsBody)
    {
        _physicsBody->removeFromWorld();
        _physicsBody->setNode(nullptr);
        _physicsBody->release();
        _physicsBody = nullptr;
    }
    if (!body)
        return;

    // Taken before the previous owner lets go: its reference may be the only one.
    body->retain();
    if (Node* previousOwner = body->getNode())
        previousOwner->setPhysicsBody(nullptr);
    body->setNode(this);
    if (!_anchorPoint.equals(BODY_ANCHOR))
        setAnchorPoint(BODY_ANCHOR);
    _physicsBody = body;
    _physicsScaleStartX = _scaleX;
    _physicsScaleStartY = _scaleY;

    Scene* scene = getScene();
    if (scene && scene->getPhysicsWorld())
    {
        _physicsTransformDirty = true;
        scene->getPhysicsWorld()->addBody(body);
    }
}

void Node::removeFromPhysicsWorld()
{
    if (_physicsBody)
        _physicsBody->removeFromWorld();
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->removeFromPhysicsWorld();
}

void Node::updatePhysicsBodyTransform(const Mat4& parentTransform, uint32_t parentFlags,
                                      float parentScaleX, float parentScaleY)
{
    // Refresh the world matrix without pulling from the body or consuming the visit's flags.
    _updateTransformFromPhysics = false;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _updateTransformFromPhysics = true;

    float scaleX = parentScaleX * _scaleX;
    float scaleY = parentScaleY * _scaleY;
    if (_parent)
        _physicsRotation = _parent->_physicsRotation + _rotationSkewX;

    if (_physicsBody
        && ((flags & (TRANSFORM_DIRTY_BIT | CONTENT_SIZE_DIRTY_BIT)) || _physicsTransformDirty))
    {
        _physicsTransformDirty = false;
        Vec3 position(_position.x, _position.y, 0.0f);
        parentTransform.transformPoint(&position);
        _physicsBody->setPosition(Vec2(position.x, position.y));
        _physicsBody->setScale(scaleX / _physicsScaleStartX, scaleY / _physicsScaleStartY);
        _physicsBody->setRotation(_physicsRotation);
    }

    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->updatePhysicsBodyTransform(_modelViewTransform, flags, scaleX, scaleY);
}

void Node::pullPhysicsPose(const Mat4& parentTransform, uint32_t parentFlags)
{
    Vec2 bodyPosition = _physicsBody->getPosition();
    if (parentFlags != 0 || bodyPosition != _physicsBody->getRecordedPosition())
    {
        _physicsBody->setRecordedPosition(bodyPosition);
        Vec3 position(bodyPosition.x, bodyPosition.y, 0.0f);
        parentTransform.getInversed().transformPoint(&position);
        setPosition(position.x, position.y);
    }
    // The body's rotation is in world space; a node without a parent has nothing to measure it against.
    if (!_parent)
        return;
    _physicsRotation = _physicsBody->getRotation();
    setRotation(_physicsRotation - _parent->_physicsRotation);
}

} // namespace kite
