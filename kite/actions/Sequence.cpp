#include "kite/actions/Sequence.h"

#include "kite/actions/ActionPairing.h"

namespace kite {

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    if (!detail::childrenPresent("Sequence", {first, second}))
        return nullptr;
    auto* sequence = new Sequence();
    sequence->initWithTwoActions(first, second);
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions)
{
    return detail::pairFromLeft<Sequence>(actions);
}

Sequence* Sequence::createWithVariableList(std::initializer_list<FiniteTimeAction*> actions)
{
    return detail::pairFromLeft<Sequence>(detail::untilNull(actions));
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    initWithDuration(first->getDuration() + second->getDuration());
    first->retain();
    second->retain();
    _actions[0] = first;
    _actions[1] = second;
    return true;
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : _actions)
    {
        if (action)
            action->release();
    }
}

Sequence* Sequence::clone() const
{
    return createWithTwoActions(_actions[0]->clone(), _actions[1]->clone());
}

Sequence* Sequence::reverse() const
{
    return createWithTwoActions(_actions[1]->reverse(), _actions[0]->reverse());
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _split = _actions[0]->getDuration() / _duration;
    _last = -1;
}

void Sequence::stop()
{
    if (_last != -1)
        _actions[_last]->stop();
    ActionInterval::stop();
}

void Sequence::update(float time)
{
    if (!_target)
        return;
    int found;
    float childTime;
    if (time < _split)
    {
        found = 0;
        childTime = _split != 0.0f ? time / _split : 1.0f;
        // Time went back into the first half (a reversed Speed): rewind and leave the second child.
        if (_last == 1)
        {
            _actions[1]->update(0.0f);
            _actions[1]->stop();
        }
    }
    else
    {
        found = 1;
        childTime = _split == 1.0f ? 1.0f : (time - _split) / (1.0f - _split);
        if (_last == -1)
        {
            // The first child was jumped over in one frame: it still runs, in full.
            _actions[0]->startWithTarget(_target);
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        }
        else if (_last == 0)
        {
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        }
    }

    FiniteTimeAction* current = _actions[found];
    if (found == _last && current->isDone())
        return;
    if (found != _last)
        current->startWithTarget(_target);
    current->update(childTime);
    _last = found;
}

} // namespace kite
