#include "kite/actions/Speed.h"

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Log.h"

namespace kite {

Speed::Speed(ActionInterval* action, float speed)
    : _speed(speed)
    , _innerAction(action)
{
    _innerAction->retain();
}

Speed* Speed::create(ActionInterval* action, float speed)
{
    // Reversing an action that has no reverse also lands here.
    if (!action)
    {
        log("Speed: no inner action");
        return nullptr;
    }
    auto* created = new Speed(action, speed);
    created->autorelease();
    return created;
}

Speed::~Speed()
{
    if (_innerAction)
        _innerAction->release();
}

// Every operation forwards to the inner action, so a Speed never goes without one.
void Speed::setInnerAction(ActionInterval* action)
{
    if (!action)
    {
        log("Speed: setInnerAction: no inner action; the current one is kept");
        return;
    }
    assignRetained(_innerAction, action);
}

Speed* Speed::clone() const
{
    return create(_innerAction->clone(), _speed);
}

Speed* Speed::reverse() const
{
    return create(_innerAction->reverse(), _speed);
}

bool Speed::isDone() const
{
    return _innerAction->isDone();
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (!target)
        return;
    _innerAction->startWithTarget(target);
}

void Speed::stop()
{
    _innerAction->stop();
    Action::stop();
}

void Speed::step(float delta)
{
    if (_target)
        _innerAction->step(delta * _speed);
}

} // namespace kite
