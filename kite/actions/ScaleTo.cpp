#include "kite/actions/ScaleTo.h"

#include "kite/scene/Node.h"

namespace kite {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return create(duration, scaleX, scaleY, 1.0f);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY, float scaleZ)
{
    auto* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY, scaleZ);
    action->autorelease();
    return action;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY, float scaleZ)
{
    ActionInterval::initWithDuration(duration);
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    _endScaleZ = scaleZ;
    return true;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _startScaleZ = target->getScaleZ();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
    _deltaZ = _endScaleZ - _startScaleZ;
}

void ScaleTo::update(float time)
{
    if (!_target)
        return;
    _target->setScaleX(_startScaleX + _deltaX * time);
    _target->setScaleY(_startScaleY + _deltaY * time);
    _target->setScaleZ(_startScaleZ + _deltaZ * time);
}

} // namespace kite
