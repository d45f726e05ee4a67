/*
 * Turns eye, centre and up into a look-at matrix and installs it on the target. Each setter stores
 * its vector and rebuilds the whole matrix through applyCamera, so changing all three on a running
 * camera computes it three times.
 */
#include "kite/actions/ActionCamera.h"

#include "kite/actions/ReverseTime.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/Node.h"

#include <cfloat>

namespace kite {

// The tiny z keeps the eye off the centre: with both at the origin there would be no viewing
// direction to build a matrix from.
ActionCamera::ActionCamera()
    : _center(0.0f, 0.0f, 0.0f)
    , _eye(0.0f, 0.0f, FLT_EPSILON)
    , _up(0.0f, 1.0f, 0.0f)
{
}

void ActionCamera::setEye(const Vec3& eye)
{
    _eye = eye;
    applyCamera();
}

void ActionCamera::setEye(float x, float y, float z)
{
    setEye(Vec3(x, y, z));
}

void ActionCamera::setCenter(const Vec3& center)
{
    _center = center;
    applyCamera();
}

void ActionCamera::setUp(const Vec3& up)
{
    _up = up;
    applyCamera();
}

ActionCamera* ActionCamera::clone() const
{
    auto* copy = new ActionCamera();
    copy->autorelease();
    return copy;
}

ActionInterval* ActionCamera::reverse() const
{
    return ReverseTime::create(const_cast<ActionCamera*>(this));
}

void ActionCamera::applyCamera()
{
    if (!_target)
        return;
    Mat4 lookAt;
    Mat4::createLookAt(_eye, _center, _up, &lookAt);

    // The camera turns the node about its anchor point, not its origin.
    const Vec2& anchor = _target->getAnchorPointInPoints();
    // An anchor of (50, 20) gives translate(50, 20), look-at, translate(-50, -20). At a zero
    // anchor both translations would be identity, so they are left out.
    const bool pivots = !anchor.equals(Vec2::ZERO);
    Mat4 transform = Mat4::IDENTITY;
    Mat4 translation;
    if (pivots)
    {
        Mat4::createTranslation(anchor.x, anchor.y, 0.0f, &translation);
        transform.multiply(translation);
    }
    transform.multiply(lookAt);
    if (pivots)
    {
        Mat4::createTranslation(-anchor.x, -anchor.y, 0.0f, &translation);
        transform.multiply(translation);
    }
    _target->setAdditionalTransform(&transform);
}

} // namespace kite
