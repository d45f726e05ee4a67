/*
 * Adds an angle to the rotation a node has when the action starts. The flat and 3D forms share one
 * vector, with _is3D telling the rotation helpers which form to read and write.
 */
#include "kite/actions/RotateBy.h"

#include "kite/actions/ActionRotation.h"

namespace kite {

RotateBy* RotateBy::create(float duration, float deltaAngle)
{
    // The flat forms use x and y for the two axes and leave z at 0.
    return createWithForm(duration, Vec3(deltaAngle, deltaAngle, 0.0f), false);
}

RotateBy* RotateBy::create(float duration, float deltaAngleX, float deltaAngleY)
{
    return createWithForm(duration, Vec3(deltaAngleX, deltaAngleY, 0.0f), false);
}

RotateBy* RotateBy::create(float duration, const Vec3& deltaAngle3D)
{
    return createWithForm(duration, deltaAngle3D, true);
}

RotateBy* RotateBy::createWithForm(float duration, const Vec3& deltaAngle, bool is3D)
{
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->_deltaAngle = deltaAngle;
    action->_is3D = is3D;
    action->autorelease();
    return action;
}

RotateBy* RotateBy::clone() const
{
    // Passing _is3D along keeps the form; the public Vec3 overload would make a flat turn 3D.
    return createWithForm(_duration, _deltaAngle, _is3D);
}

RotateBy* RotateBy::reverse() const
{
    return createWithForm(_duration, -_deltaAngle, _is3D);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startAngle = detail::readRotation(target, _is3D);
}

void RotateBy::update(float time)
{
    if (_target)
        detail::writeRotation(_target, _is3D, _startAngle, _deltaAngle, time);
}

} // namespace kite
