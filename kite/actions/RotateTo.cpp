/*
 * Turns a node to fixed angles. The destination is kept from creation, while the start and the
 * difference are worked out at each start; updates use only those two.
 */
#include "kite/actions/RotateTo.h"

#include "kite/actions/ActionRotation.h"

namespace kite {

RotateTo* RotateTo::create(float duration, float angle)
{
    return createWithForm(duration, Vec3(angle, angle, 0.0f), false);
}

RotateTo* RotateTo::create(float duration, float angleX, float angleY)
{
    return createWithForm(duration, Vec3(angleX, angleY, 0.0f), false);
}

RotateTo* RotateTo::create(float duration, const Vec3& angle3D)
{
    return createWithForm(duration, angle3D, true);
}

// Used by each create and by clone, so a copy keeps its flat or 3D form.
RotateTo* RotateTo::createWithForm(float duration, const Vec3& angle, bool is3D)
{
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->_dstAngle = angle;
    action->_is3D = is3D;
    action->autorelease();
    return action;
}

RotateTo* RotateTo::clone() const
{
    return createWithForm(_duration, _dstAngle, _is3D);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startAngle = detail::readRotation(target, _is3D);
    // Each axis is worked out separately with a full turn of 360 degrees. The start must be read
    // first, and _dstAngle is kept for clones and later starts.
    detail::shortestTurn(_startAngle.x, _dstAngle.x, 360.0f, _diffAngle.x);
    detail::shortestTurn(_startAngle.y, _dstAngle.y, 360.0f, _diffAngle.y);
    detail::shortestTurn(_startAngle.z, _dstAngle.z, 360.0f, _diffAngle.z);
}

void RotateTo::update(float time)
{
    if (_target)
        detail::writeRotation(_target, _is3D, _startAngle, _diffAngle, time);
}

} // namespace kite
