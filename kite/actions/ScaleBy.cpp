#include "kite/actions/ScaleBy.h"

namespace kite {

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return create(duration, scaleX, scaleY, 1.0f);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY, float scaleZ)
{
    auto* action = new ScaleBy();
    action->initWithDuration(duration, scaleX, scaleY, scaleZ);
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::reverse() const
{
    return create(_duration, 1.0f / _endScaleX, 1.0f / _endScaleY, 1.0f / _endScaleZ);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    if (!target)
        return;
    // The factors sit in the end scale; the change is relative to where the node starts.
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
    _deltaZ = _startScaleZ * _endScaleZ - _startScaleZ;
}

} // namespace kite
