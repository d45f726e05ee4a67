/*
 * Turns the absolute points into offsets at each start and leaves the motion to BezierBy's update.
 * _toConfig stays absolute, so clones and restarts work from any position.
 */
#include "kite/actions/BezierTo.h"

#include "kite/scene/Node.h"

namespace kite {

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->_toConfig = config;
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target)
{
    // This has to run first: it records the start position subtracted below.
    BezierBy::startWithTarget(target);
    if (!target)
        return;
    // The curve runs relative to the start, like BezierBy's.
    const Vec2& start = _position.startPosition();
    _config.endPosition = _toConfig.endPosition - start;
    _config.controlPoint1 = _toConfig.controlPoint1 - start;
    _config.controlPoint2 = _toConfig.controlPoint2 - start;
}

} // namespace kite
