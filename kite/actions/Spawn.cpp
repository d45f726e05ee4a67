#include "kite/actions/Spawn.h"

#include "kite/actions/ActionPairing.h"
#include "kite/actions/DelayTime.h"
#include "kite/actions/Sequence.h"

#include <algorithm>

namespace kite {

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    if (!detail::childrenPresent("Spawn", {first, second}))
        return nullptr;
    auto* spawn = new Spawn();
    spawn->initWithTwoActions(first, second);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions)
{
    return detail::pairFromLeft<Spawn>(actions);
}

Spawn* Spawn::createWithVariableList(std::initializer_list<FiniteTimeAction*> actions)
{
    return detail::pairFromLeft<Spawn>(detail::untilNull(actions));
}

bool Spawn::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    float firstDuration = first->getDuration();
    float secondDuration = second->getDuration();
    initWithDuration(std::max(firstDuration, secondDuration));

    _one = first;
    _two = second;
    if (firstDuration > secondDuration)
        _two = Sequence::createWithTwoActions(second,
                                              DelayTime::create(firstDuration - secondDuration));
    else if (firstDuration < secondDuration)
        _one = Sequence::createWithTwoActions(first,
                                              DelayTime::create(secondDuration - firstDuration));
    _one->retain();
    _two->retain();
    return true;
}

Spawn::~Spawn()
{
    if (_one)
        _one->release();
    if (_two)
        _two->release();
}

Spawn* Spawn::clone() const
{
    return createWithTwoActions(_one->clone(), _two->clone());
}

Spawn* Spawn::reverse() const
{
    return createWithTwoActions(_one->reverse(), _two->reverse());
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _one->startWithTarget(target);
    _two->startWithTarget(target);
}

void Spawn::stop()
{
    _one->stop();
    _two->stop();
    ActionInterval::stop();
}

void Spawn::update(float time)
{
    if (!_target)
        return;
    if (_one)
        _one->update(time);
    if (_two)
        _two->update(time);
}

} // namespace kite
