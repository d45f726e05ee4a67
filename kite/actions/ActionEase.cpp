/*
 * Passes start, stop and eased progress on to an inner action it retains, while the ease keeps the
 * elapsed time itself. The inner action gets `update` calls from here, not `step`, so its own
 * clock does not advance.
 */
#include "kite/actions/ActionEase.h"

#include "kite/runtime/Log.h"

namespace kite {

ActionEase::~ActionEase()
{
    if (_inner)
        _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action)
    {
        log("%s: no inner action", className().c_str());
        return false;
    }
    ActionInterval::initWithDuration(action->getDuration());
    assignRetained(_inner, action);
    return true;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target && _inner)
        _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    if (_inner)
        _inner->stop();
    ActionInterval::stop();
}

void ActionEase::updateInner(float easedTime)
{
    // Not clamped: a curve that overshoots hands the inner action a time below 0 or above 1.
    if (_target && _inner)
        _inner->update(easedTime);
}

} // namespace kite
