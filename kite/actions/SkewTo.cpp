#include "kite/actions/SkewTo.h"

#include "kite/actions/ActionRotation.h"
#include "kite/scene/Node.h"

namespace kite {

SkewTo* SkewTo::create(float duration, float skewX, float skewY)
{
    auto* action = new SkewTo();
    action->initWithDuration(duration, skewX, skewY);
    action->autorelease();
    return action;
}

bool SkewTo::initWithDuration(float duration, float skewX, float skewY)
{
    ActionInterval::initWithDuration(duration);
    _endSkewX = skewX;
    _endSkewY = skewY;
    return true;
}

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startSkewX = target->getSkewX();
    _startSkewY = target->getSkewY();
    detail::shortestTurn(_startSkewX, _endSkewX, 180.0f, _deltaX);
    detail::shortestTurn(_startSkewY, _endSkewY, 360.0f, _deltaY);
}

void SkewTo::update(float time)
{
    if (!_target)
        return;
    _target->setSkewX(_startSkewX + _deltaX * time);
    _target->setSkewY(_startSkewY + _deltaY * time);
}

} // namespace kite
