#include "kite/actions/TargetedAction.h"

#include "kite/actions/ActionPairing.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

namespace kite {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    if (!detail::childrenPresent("TargetedAction", {action}))
        return nullptr;
    auto* targeted = new TargetedAction();
    targeted->initWithTarget(target, action);
    targeted->autorelease();
    return targeted;
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action)
{
    initWithDuration(action->getDuration());
    setForcedTarget(target);
    action->retain();
    _action = action;
    return true;
}

TargetedAction::~TargetedAction()
{
    if (_forcedTarget)
        _forcedTarget->release();
    if (_action)
        _action->release();
}

void TargetedAction::setForcedTarget(Node* forcedTarget)
{
    assignRetained(_forcedTarget, forcedTarget);
}

TargetedAction* TargetedAction::clone() const
{
    return create(_forcedTarget, _action->clone());
}

TargetedAction* TargetedAction::reverse() const
{
    return create(_forcedTarget, _action->reverse());
}

void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    if (!_forcedTarget)
    {
        log("TargetedAction: no forced target to run on");
        return;
    }
    _action->startWithTarget(_forcedTarget);
}

void TargetedAction::stop()
{
    _action->stop();
}

void TargetedAction::update(float time)
{
    if (_target && _forcedTarget)
        _action->update(time);
}

} // namespace kite
