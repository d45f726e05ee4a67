#include "kite/actions/SkewBy.h"

namespace kite {

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY)
{
    auto* action = new SkewBy();
    action->initWithDuration(duration, deltaSkewX, deltaSkewY);
    action->_skewX = deltaSkewX;
    action->_skewY = deltaSkewY;
    action->autorelease();
    return action;
}

void SkewBy::startWithTarget(Node* target)
{
    SkewTo::startWithTarget(target);
    if (!target)
        return;
    _deltaX = _skewX;
    _deltaY = _skewY;
    _endSkewX = _startSkewX + _deltaX;
    _endSkewY = _startSkewY + _deltaY;
}

} // namespace kite
