/*
 * Counts the elapsed time of an action and hands `update` a progress from 0 to 1 on every step.
 */
#include "kite/actions/ActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kite {

bool ActionInterval::initWithDuration(float duration)
{
    _duration = duration == 0.0f ? FLT_EPSILON : duration;
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float delta)
{
    if (_firstTick)
    {
        _firstTick = false;
        _elapsed = 0.0f;
    }
    else
    {
        _elapsed += delta;
    }
    // A negative duration divides as FLT_EPSILON. With a duration of 2, an elapsed 0.5 gives 0.25
    // and an elapsed 3 is cut to 1; NaN counts as the end.
    float progress = _elapsed / std::max(_duration, FLT_EPSILON);
    progress = std::isnan(progress) ? 1.0f : std::max(0.0f, std::min(1.0f, progress));
    update(progress);
}

} // namespace kite
