/*
 * Maps progress to a segment of the spline and a place within it, then adds whatever others moved
 * the node by. update does the calculation and updatePosition the writing, so a subclass can shift
 * the result. startWithTarget must run first, as it sets the segment share and the position that
 * outside movement is measured from.
 */
#include "kite/actions/CardinalSplineTo.h"

#include "kite/scene/CardinalSplineAt.h"
#include "kite/scene/PointArray.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

namespace kite {

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension)
{
    return createSpline<CardinalSplineTo>(duration, points, tension);
}

CardinalSplineTo::~CardinalSplineTo()
{
    if (_points)
        _points->release();
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension)
{
    // Refusing before anything is changed leaves the earlier duration and tension in place too.
    if (!points)
    {
        log("%s: no control points", className().c_str());
        return false;
    }
    ActionInterval::initWithDuration(duration);
    assignRetained(_points, points);
    _tension = tension;
    return true;
}

PointArray* CardinalSplineTo::copyOfPoints() const
{
    return _points ? _points->clone() : nullptr;
}

CardinalSplineTo* CardinalSplineTo::clone() const
{
    return create(_duration, copyOfPoints(), _tension);
}

CardinalSplineTo* CardinalSplineTo::reverse() const
{
    return create(_duration, _points ? _points->reverse() : nullptr, _tension);
}

void CardinalSplineTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    const ssize_t count = _points ? _points->count() : 0;
    // Five points make four segments of 0.25 each. For a single point the result is infinite, but
    // update goes straight to that point without reading it.
    _deltaT = 1.0f / static_cast<float>(count - 1);
    _previousPosition = target->getPosition();
    _accumulatedDiff = Vec2::ZERO;
}

void CardinalSplineTo::update(float time)
{
    if (!_target || !_points || _points->count() == 0)
        return;

    const ssize_t count = _points->count();
    Vec2 next = _points->getControlPointAtIndex(0);
    if (count > 1)
    {
        ssize_t segment = count - 1;
        float local = 1.0f;
        if (time != 1.0f)
        {
            // With five points, time 0.6 falls in segment 2 at local (0.6 - 0.5) / 0.25 = 0.4,
            // between the points at index 2 and 3.
            segment = static_cast<ssize_t>(time / _deltaT);
            local = (time - _deltaT * static_cast<float>(segment)) / _deltaT;
        }
        // The ends repeat the first and last points.
        next = cardinalSplineAt(_points->getControlPointAtIndex(segment - 1),
                                _points->getControlPointAtIndex(segment),
                                _points->getControlPointAtIndex(segment + 1),
                                _points->getControlPointAtIndex(segment + 2), _tension, local);
    }

    // If the last write put x at 10 and the node is now at 13, 3 is carried into this and later
    // positions. It has to be measured before the new position is written.
    _accumulatedDiff += _target->getPosition() - _previousPosition;
    next += _accumulatedDiff;
    updatePosition(next);
}

void CardinalSplineTo::updatePosition(Vec2& newPosition)
{
    // Scripts may call this on an action that has not started: there is no node to move.
    if (!_target)
        return;
    _target->setPosition(newPosition);
    _previousPosition = newPosition;
}

} // namespace kite
