/*
 * Swings the camera's eye around its centre in spherical coordinates. Starting values come from
 * the caller or, where NaN, from the current eye; each update interpolates radius and angles and
 * converts them back to an eye position.
 */
#include "kite/actions/OrbitCamera.h"

#include <cfloat>
#include <cmath>

namespace kite {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kPi = 3.1415927f;
} // namespace

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX)
{
    auto* action = new OrbitCamera();
    action->initWithDuration(duration);
    action->_radius = radius;
    action->_deltaRadius = deltaRadius;
    action->_angleZ = angleZ;
    action->_deltaAngleZ = deltaAngleZ;
    action->_angleX = angleX;
    action->_deltaAngleX = deltaAngleX;
    // The changes can be converted at once, but the start angles may still be NaN and wait for
    // startWithTarget.
    action->_radDeltaZ = deltaAngleZ * kDegreesToRadians;
    action->_radDeltaX = deltaAngleX * kDegreesToRadians;
    action->autorelease();
    return action;
}

OrbitCamera* OrbitCamera::clone() const
{
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

void OrbitCamera::sphericalRadius(float& radius, float& zenith, float& azimuth) const
{
    const Vec3 offset = _eye - _center;
    float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    float planar = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Keeps the divisions below defined when the eye is straight along z from the centre, or on
    // it.
    if (planar == 0.0f)
        planar = FLT_EPSILON;
    if (distance == 0.0f)
        distance = FLT_EPSILON;

    zenith = std::acos(offset.z / distance);
    azimuth = std::asin(offset.y / planar);
    // The arcsine covers only -90 to 90 degrees, so an eye on the negative x side is mirrored: an
    // offset of (-1, 1) gives 45, then 135 degrees.
    if (offset.x < 0.0f)
        azimuth = kPi - azimuth;
    radius = distance / FLT_EPSILON;
}

void OrbitCamera::startWithTarget(Node* target)
{
    ActionCamera::startWithTarget(target);
    if (!target)
        return;
    float radius, zenith, azimuth;
    sphericalRadius(radius, zenith, azimuth);
    // The measured value replaces the NaN, so later starts and later clones reuse it.
    if (std::isnan(_radius))
        _radius = radius;
    if (std::isnan(_angleZ))
        _angleZ = zenith * kRadiansToDegrees;
    if (std::isnan(_angleX))
        _angleX = azimuth * kRadiansToDegrees;
    _radZ = _angleZ * kDegreesToRadians;
    _radX = _angleX * kDegreesToRadians;
}

void OrbitCamera::update(float time)
{
    if (!_target)
        return;
    // Undoes the division by FLT_EPSILON in sphericalRadius.
    const float radius = (_radius + _deltaRadius * time) * FLT_EPSILON;
    const float zenith = _radZ + _radDeltaZ * time;
    const float azimuth = _radX + _radDeltaX * time;
    // Zenith 0 puts the eye straight along z from the centre, whatever the azimuth.
    setEye(std::sin(zenith) * std::cos(azimuth) * radius + _center.x,
           std::sin(zenith) * std::sin(azimuth) * radius + _center.y,
           std::cos(zenith) * radius + _center.z);
}

} // namespace kite
