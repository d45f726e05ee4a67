/*
 * Refreshes the starting percentage from the target at each start, then passes both ends to a
 * shared helper on every update. A clone carries only the end.
 */
#include "kite/actions/ProgressTo.h"

#include "kite/actions/ActionProgress.h"

namespace kite {

ProgressTo* ProgressTo::create(float duration, float percent)
{
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->_to = percent;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = detail::timerPercentage(target, _from);
}

void ProgressTo::update(float time)
{
    detail::setTimerPercentage(_target, _from, _to, time);
}

} // namespace kite
