#include "kite/actions/SkewTo.h"

#include "kite/scene/Node.h"

#include <cmath>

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

namespace {

// The start is reduced by the axis's modulus; the change is brought within half a turn.
void shortestSkew(float& start, float end, float modulus, float& delta)
{
    start = std::fmod(start, start > 0.0f ? modulus : -modulus);
    delta = end - start;
    if (delta > 180.0f)
        delta -= 360.0f;
    if (delta < -180.0f)
        delta += 360.0f;
}

} // namespace

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startSkewX = target->getSkewX();
    _startSkewY = target->getSkewY();
    shortestSkew(_startSkewX, _endSkewX, 180.0f, _deltaX);
    shortestSkew(_startSkewY, _endSkewY, 360.0f, _deltaY);
}

void SkewTo::update(float time)
{
    if (!_target)
        return;
    _target->setSkewX(_startSkewX + _deltaX * time);
    _target->setSkewY(_startSkewY + _deltaY * time);
}

} // namespace kite
