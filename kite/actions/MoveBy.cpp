/*
 * Moves a node by a fixed offset while absorbing moves made by others between updates.
 */
#include "kite/actions/MoveBy.h"

#include "kite/scene/Node.h"

namespace kite {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return create(duration, Vec3(delta.x, delta.y, 0.0f));
}

MoveBy* MoveBy::create(float duration, const Vec3& delta)
{
    auto* action = new MoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec3& delta)
{
    ActionInterval::initWithDuration(duration);
    _is3D = true;
    _positionDelta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    // Both begin at the node's current place, so the first update finds no foreign movement.
    _previousPosition = _startPosition = target->getPosition3D();
}

void MoveBy::update(float time)
{
    if (!_target)
        return;
    // Started at 0 with a distance of 10, the node is put at 5 at halfway. If something moves it
    // to 8, the start becomes 3, and progress 0.75 gives 10.5.
    _startPosition += _target->getPosition3D() - _previousPosition;
    Vec3 position = _startPosition + _positionDelta * time;
    _target->setPosition3D(position);
    _previousPosition = position;
}

} // namespace kite
