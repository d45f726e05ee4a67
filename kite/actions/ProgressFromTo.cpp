/*
 * Keeps both percentages from creation and passes them with the progress to a shared helper, so
 * nothing needs measuring at the start.
 */
#include "kite/actions/ProgressFromTo.h"

#include "kite/actions/ActionProgress.h"

namespace kite {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->_from = fromPercentage;
    action->_to = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float time)
{
    detail::setTimerPercentage(_target, _from, _to, time);
}

} // namespace kite
