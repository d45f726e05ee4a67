/*
 * Spreads a number of runs of one inner action over a single progress from 0 to 1. Each update
 * first finishes the repetitions it has passed, restarting the inner action each time, then gives
 * it the progress within the current one.
 */
#include "kite/actions/Repeat.h"

#include "kite/actions/ActionInstant.h"
#include "kite/actions/ActionPairing.h"
#include "kite/runtime/Log.h"

#include <cmath>

namespace kite {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    // Refusing a missing action here means the methods below can use _innerAction without testing
    // it.
    if (!detail::childrenPresent("Repeat", {action}))
        return nullptr;
    auto* repeat = new Repeat();
    repeat->initWithAction(action, times);
    repeat->autorelease();
    return repeat;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times)
{
    initWithDuration(action->getDuration() * static_cast<float>(times));
    _times = times;
    _total = 0;
    setInnerAction(action);
    return true;
}

Repeat::~Repeat()
{
    if (_innerAction)
        _innerAction->release();
}

void Repeat::setInnerAction(FiniteTimeAction* action)
{
    if (!action)
    {
        log("Repeat: setInnerAction: no inner action; the current one is kept");
        return;
    }
    assignRetained(_innerAction, action);
    // An instant action has run once a repetition is counted, so it gets no progress of its own.
    _actionInstant = dynamic_cast<ActionInstant*>(action) != nullptr;
}

Repeat* Repeat::clone() const
{
    return create(_innerAction->clone(), _times);
}

Repeat* Repeat::reverse() const
{
    return create(_innerAction->reverse(), _times);
}

void Repeat::startWithTarget(Node* target)
{
    _total = 0;
    // The share of one repetition: 2 seconds repeated 3 times lasts 6, so the next one starts at
    // 1/3.
    _nextDt = _innerAction->getDuration() / _duration;
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _innerAction->startWithTarget(target);
}

void Repeat::stop()
{
    _innerAction->stop();
    ActionInterval::stop();
}

void Repeat::update(float time)
{
    if (!_target || _times == 0)
        return;

    const float times = static_cast<float>(_times);
    if (time < _nextDt)
    {
        _innerAction->update(std::fmod(time * times, 1.0f));
        return;
    }

    // Finish every repetition this frame went past; a long frame may pass several.
    const float share = _innerAction->getDuration() / _duration;
    // In that example, a jump from 0 to progress 0.5 finishes one repetition, moves _nextDt to 2/3
    // and leaves the inner action at (0.5 - 1/3) * 3 = 0.5.
    while (time > _nextDt && _total < _times)
    {
        _innerAction->update(1.0f);
        ++_total;
        _innerAction->stop();
        // Restarting lets the inner action measure its start afresh from where the last repetition
        // left the node.
        _innerAction->startWithTarget(_target);
        _nextDt = share * static_cast<float>(_total + 1);
    }
    // The loop compares strictly, so a last boundary landing exactly on 1 is counted here;
    // otherwise isDone would stay false.
    if (time >= 1.0f && _total < _times)
        ++_total;

    if (_actionInstant)
        return;
    if (_total == _times)
    {
        _innerAction->update(1.0f);
        _innerAction->stop();
    }
    else
    {
        // The progress into the repetition that just began, in the inner action's own terms.
        _innerAction->update((time - (_nextDt - share)) * times);
    }
}

} // namespace kite
