/*
 * Runs a private copy of an action with its progress mirrored. Start and stop are forwarded to
 * that copy, which is retained for this action's lifetime.
 */
#include "kite/actions/ReverseTime.h"

#include "kite/actions/ActionPairing.h"
#include "kite/actions/Sequence.h"

namespace kite {

ReverseTime* ReverseTime::create(FiniteTimeAction* action)
{
    // A null action gives a null copy, which the check below refuses.
    FiniteTimeAction* copy = action ? action->clone() : nullptr;
    if (!detail::childrenPresent("ReverseTime", {copy}))
        return nullptr;
    auto* reverseTime = new ReverseTime();
    reverseTime->initWithAction(copy);
    reverseTime->autorelease();
    return reverseTime;
}

bool ReverseTime::initWithAction(FiniteTimeAction* action)
{
    initWithDuration(action->getDuration());
    assignRetained(_other, action);
    return true;
}

ReverseTime::~ReverseTime()
{
    if (_other)
        _other->release();
}

ReverseTime* ReverseTime::clone() const
{
    // No clone is needed here, as create copies what it is given.
    return create(_other);
}

ActionInterval* ReverseTime::reverse() const
{
    FiniteTimeAction* forwards = _other->clone();
    if (auto* interval = dynamic_cast<ActionInterval*>(forwards))
        return interval;
    return Sequence::createWithVariableList({forwards});
}

void ReverseTime::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _other->startWithTarget(target);
}

void ReverseTime::stop()
{
    _other->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float time)
{
    // Progress 0.25 gives the copy 0.75; it begins at its end state and finishes at progress 0.
    if (_other && _target)
        _other->update(1.0f - time);
}

} // namespace kite
