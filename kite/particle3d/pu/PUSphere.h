/*
 * Holds a centre and a radius behind plain accessors and does no intersection maths itself; a
 * default-built sphere has a radius of 1.
 */
#pragma once

#include "kite/runtime/Vec3.h"

namespace kite {

// A sphere by centre and radius.
class PUSphere
{
public:
    PUSphere() = default;
    PUSphere(const Vec3& center, float radius)
        : _radius(radius)
        , _center(center)
    {
    }

    float getRadius() const { return _radius; }
    void setRadius(float radius) { _radius = radius; }
    const Vec3& getCenter() const { return _center; }
    void setCenter(const Vec3& center) { _center = center; }

private:
    float _radius = 1.0f;
    Vec3 _center;
};

} // namespace kite
