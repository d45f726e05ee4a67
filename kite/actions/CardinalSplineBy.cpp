/*
 * Reuses CardinalSplineTo's update, which computes a relative point and hands it to
 * updatePosition; the override there adds the start position.
 */
#include "kite/actions/CardinalSplineBy.h"

#include "kite/scene/PointArray.h"
#include "kite/scene/Node.h"

namespace kite {

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension)
{
    return createSpline<CardinalSplineBy>(duration, points, tension);
}

CardinalSplineBy* CardinalSplineBy::clone() const
{
    return create(_duration, copyOfPoints(), _tension);
}

CardinalSplineBy* CardinalSplineBy::reverse() const
{
    return create(_duration, reversedPath(), _tension);
}

PointArray* CardinalSplineBy::reversedPath() const
{
    if (!_points)
        return nullptr;
    const ssize_t count = _points->count();
    PointArray* path = PointArray::create(static_cast<std::size_t>(count));
    if (count == 0)
        return path;
    // Walking back from the end: first back to the path's origin, then undo each step between two
    // points, last step first.
    Vec2 point = -_points->getControlPointAtIndex(0);
    path->addControlPoint(point);
    // Points (0,0), (5,0), (5,5) give (0,0), then (0,-5), then (-5,-5).
    for (ssize_t index = count - 1; index > 0; --index)
    {
        point -=
            _points->getControlPointAtIndex(index) - _points->getControlPointAtIndex(index - 1);
        path->addControlPoint(point);
    }
    return path;
}

void CardinalSplineBy::startWithTarget(Node* target)
{
    CardinalSplineTo::startWithTarget(target);
    if (target)
        _startPosition = target->getPosition();
}

void CardinalSplineBy::updatePosition(Vec2& newPosition)
{
    if (!_target)
        return;
    Vec2 position = newPosition + _startPosition;
    _target->setPosition(position);
    // This must be the position actually set, start included: the next update compares it with the
    // node's position, and a difference would count as movement by others.
    _previousPosition = position;
}

} // namespace kite
