/*
 * Evaluates a cubic Bezier curve per axis as an offset from the start and writes it to the node.
 * _position is given the node's place at the start, and each update passes it the current place
 * and the new offset to get the position to set.
 */
#include "kite/actions/BezierBy.h"

#include "kite/scene/Node.h"

namespace kite {

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierBy();
    action->initWithDuration(duration);
    action->_config = config;
    action->autorelease();
    return action;
}

BezierBy* BezierBy::reverse() const
{
    BezierConfig backwards;
    backwards.endPosition = -_config.endPosition;
    // The old end becomes the origin and the control points swap: end (10,0) with controls (2,5)
    // and (8,5) gives end (-10,0) with controls (-2,5) and (-8,5).
    backwards.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    backwards.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return create(_duration, backwards);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _position.start(target->getPosition());
}

namespace {

// One axis of the curve from 0 through the two control values to the end value.
float bezierAt(float control1, float control2, float end, float time)
{
    float rest = 1.0f - time;
    return 3.0f * time * rest * rest * control1 + 3.0f * time * time * rest * control2
           + time * time * time * end;
}

} // namespace

void BezierBy::update(float time)
{
    if (!_target)
        return;
    Vec2 offset(
        bezierAt(_config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, time),
        bezierAt(_config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, time));
    _target->setPosition(_position.next(_target->getPosition(), offset));
}

} // namespace kite
