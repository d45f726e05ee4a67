/*
 * Drives an interval action through its own step and restarts it whenever it is done. Time left
 * over from a finished round goes into the next, so the loop does not drift behind the clock.
 */
#include "kite/actions/RepeatForever.h"

#include "kite/actions/ActionPairing.h"
#include "kite/runtime/Log.h"

#include <cmath>

namespace kite {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    // Checked before construction, so a repeat always holds an inner action and the other methods
    // use it untested.
    if (!detail::childrenPresent("RepeatForever", {action}))
        return nullptr;
    auto* repeat = new RepeatForever();
    repeat->setInnerAction(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever()
{
    if (_innerAction)
        _innerAction->release();
}

void RepeatForever::setInnerAction(ActionInterval* action)
{
    if (!action)
    {
        log("RepeatForever: setInnerAction: no inner action; the current one is kept");
        return;
    }
    assignRetained(_innerAction, action);
}

RepeatForever* RepeatForever::clone() const
{
    // The inner action is copied as well, because its elapsed time and target belong to one run.
    return create(_innerAction->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    return create(_innerAction->reverse());
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _innerAction->startWithTarget(target);
}

void RepeatForever::step(float delta)
{
    if (!_target)
        return;
    _innerAction->step(delta);
    if (!_innerAction->isDone())
        return;

    float duration = _innerAction->getDuration();
    // With a round of 1 second and 3.25 elapsed, the overshoot is 2.25; the skipped rounds are
    // dropped and 0.25 is carried over.
    float overshoot = _innerAction->getElapsed() - duration;
    // A frame longer than a whole round skips the rounds it covers.
    if (overshoot > duration)
        overshoot = std::fmod(overshoot, duration);
    _innerAction->startWithTarget(_target);
    // The first step of a round applies progress 0 and ignores its time, so the overshoot comes after.
    _innerAction->step(0.0f);
    _innerAction->step(overshoot);
}

} // namespace kite
