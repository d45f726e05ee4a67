#pragma once

#include "kite/actions/ActionCamera.h"

namespace kite {

// Moves the camera's eye over a sphere about the centre: radius, zenith (angle Z) and azimuth
// (angle X) each go from a start by a change over the duration. Angles are in degrees; the radius
// is in units of the default eye distance, so 1 keeps the eye where a fresh camera has it. A start
// given as NaN is taken from the camera when the action first starts, and kept from then on.
class OrbitCamera : public ActionCamera
{
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);

    // The eye about the centre in the same units: radius, zenith and azimuth (in radians).
    void sphericalRadius(float& radius, float& zenith, float& azimuth) const;

    OrbitCamera* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    OrbitCamera() = default;

    float _radius = 0.0f;
    float _deltaRadius = 0.0f;
    float _angleZ = 0.0f;
    float _deltaAngleZ = 0.0f;
    float _angleX = 0.0f;
    float _deltaAngleX = 0.0f;
    float _radZ = 0.0f;
    float _radDeltaZ = 0.0f;
    float _radX = 0.0f;
    float _radDeltaX = 0.0f;
};

} // namespace kite
